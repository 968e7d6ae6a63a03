# fish completion for quillmark-cli: what the bash completion offers, asked of the program being
# completed in the same way: commands and their options from its own option table
# (`quillmark-cli __complete`), so they are exactly those its help lists; the columns in use from
# `list` with the catalogues the command will load (table.column, or after a quote the item
# text); for encode and sql the flag descriptions of the column. An option or flag already on
# the line is not offered again. fish escapes what it inserts itself.
# Installed to share/fish/vendor_completions.d/quillmark-cli.fish.

# "OPTION FOLLOWS REPEAT" of the option word $argv[2] in scope $argv[1] ("-": before the
# command), from the option table's lines that follow; nothing when it is no option there.
function __quillmark_cli_option
    for line in $argv[3..-1]
        set -l row (string split ' ' -- $line)
        if test (count $row) -eq 5; and test "$row[1]" = "$argv[1]"; and test "$row[2]" = "$argv[2]"
            echo "$row[3] $row[4] $row[5]"
            return 0
        end
    end
    return 1
end

# $argv[1] as encode compares it: ASCII case folded, and the en dash of five descriptions read as
# the hyphen everyone types for it.
function __quillmark_cli_fold
    string lower -- $argv[1] | string replace -a – -
end

# The columns in use, but none among $argv[3..-1] (given already): table.column, or the item
# text ("sysdatabases - status") when the word typed ($argv[1]) starts with a quote. $argv[2] is
# the program, followed by its global options before "--".
function __quillmark_cli_columns
    set -l typed $argv[1]
    set -l split (contains -i -- -- $argv)
    set -l program $argv[2..(math $split - 1)]
    set -l given $argv[(math $split + 1)..-1]
    for line in ($program list 2>/dev/null)
        set -l fields (string split \t -- $line)
        contains -- $fields[2] $given; and continue
        contains -- $fields[3] $given; and continue
        test -n "$fields[1]"; and contains -- $fields[1] $given; and continue
        if string match -qr -- '^["\']' $typed
            echo $fields[3]
        else
            echo $fields[2]
        end
    end
end

# The flag descriptions of the column $argv[3] that start with the text typed ($argv[1]), in any
# case (or the one that holds it, when none starts with it), but none that a FLAG word given
# already ($argv[4..-1]) names as encode reads them: a mask, a whole description, or a part that
# only one description holds. $argv[2] is the program with its global options, before "--".
function __quillmark_cli_descriptions
    set -l typed (__quillmark_cli_fold (string trim -l -c '"\'' -- $argv[1]))
    set -l split (contains -i -- -- $argv)
    set -l program $argv[2..(math $split - 1)]
    set -l column $argv[(math $split + 1)]
    set -l given $argv[(math $split + 2)..-1]
    set -l masks
    set -l patterns
    set -l descriptions
    set -l keys
    set -l named
    for line in ($program list -- $column 2>/dev/null)
        set -l fields (string split \t -- $line)
        test -n "$fields[3]"; or continue
        set -a masks $fields[1]
        set -a patterns (string lower -- $fields[2])
        set -a descriptions $fields[3]
        set -a keys (__quillmark_cli_fold $fields[3])
        set -a named 0
    end
    for word in $given
        set -l wanted (__quillmark_cli_fold $word)
        set -l whole 0
        set -l holders
        for i in (seq (count $keys))
            if test "$keys[$i]" = "$wanted"; or test "$masks[$i]" = "$wanted"; or test "$patterns[$i]" = "$wanted"
                set whole $i
                break
            end
            string match -q -- "*$wanted*" $keys[$i]; and set -a holders $i
        end
        if test $whole -gt 0
            set named[$whole] 1
        else if test (count $holders) -eq 1
            set named[$holders[1]] 1
        end
    end
    set -l starting
    set -l holding
    for i in (seq (count $keys))
        test $named[$i] = 0; or continue
        if string match -q -- "$typed*" $keys[$i]
            set -a starting $descriptions[$i]
        else if string match -q -- "*$typed*" $keys[$i]
            set -a holding $descriptions[$i]
        end
    end
    test (count $starting) -eq 0; and test (count $holding) -eq 1; and set starting $holding
    printf '%s\n' $starting
end

function __quillmark_cli_complete
    set -l tokens (commandline -opc)
    set -l cur (commandline -ct)
    set -l program $tokens[1]
    string match -q -- '~/*' $program; and set program $HOME/(string sub -s 3 -- $program)

    # The option table: for each command ("-": before the command) its option words, what
    # follows each, and whether it may be given twice.
    set -l table ($program __complete 2>/dev/null); or return 0
    set -l commands
    set -l overlays
    for line in $table
        set -l row (string split ' ' -- $line)
        if test "$row[1]" = overlay
            set -a overlays $row[2]
        else if test (count $row) -eq 5; and test "$row[1]" != -; and not contains -- $row[1] $commands
            set -a commands $row[1]
        end
    end

    # The words before the one being completed, as the program receives them: the options before
    # the command, the command, its options and its arguments (the first is the COLUMN).
    # `valueOf` is the option whose value the current word is.
    set -l command ''
    set -l optionsEnded ''
    set -l valueOf ''
    set -l valueScope ''
    set -l globals
    set -l positional
    set -l used
    set -l i 2
    while test $i -le (count $tokens)
        set -l word $tokens[$i]
        set i (math $i + 1)
        set -l scope -
        test -n "$command"; and set scope $command
        if test -z "$optionsEnded"; and string match -qr -- '^-.' $word
            if test -n "$command"; and test "$word" = --
                set optionsEnded 1
                continue
            end
            set -l name (string split -m 1 = -- $word)[1]
            set -l row (string split ' ' -- (__quillmark_cli_option $scope $name $table))
            if test -n "$row[1]"
                set -a used "$scope $row[1]"
                test -z "$command"; and set -a globals $word
                if test "$row[2]" != -; and not string match -q -- '*=*' $word
                    if test $i -gt (count $tokens)
                        set valueOf $name
                        set valueScope $scope
                    else if test -z "$command"
                        set -a globals $tokens[$i]
                    end
                    set i (math $i + 1)
                end
                continue
            end
            # Not an option of the table: a negative number, or a word the program refuses.
            test -z "$command"; and continue
        end
        if test -z "$command"
            set command $word
        else
            set -a positional $word
        end
    end
    set -l scope -
    test -n "$command"; and set scope $command

    # A value: "--input FILE" and "--input=FILE" complete file names, --catalogue also the
    # shipped overlays; the others take a number or a name only the user knows.
    set -l value $cur
    set -l before ''
    if test -z "$valueOf"; and test -z "$optionsEnded"; and string match -q -- '--*=*' $cur
        set -l name (string split -m 1 = -- $cur)[1]
        if __quillmark_cli_option $scope $name $table >/dev/null
            set valueOf $name
            set valueScope $scope
            set before $name=
            set value (string split -m 1 = -- $cur)[2]
        end
    end
    if test -n "$valueOf"
        set -l row (string split ' ' -- (__quillmark_cli_option $valueScope $valueOf $table))
        if test "$row[2]" = catalogue
            for overlay in $overlays
                echo $before$overlay
            end
        end
        if test "$row[2]" = file; or test "$row[2]" = catalogue
            for path in (__fish_complete_path $value)
                echo $before$path
            end
        end
        return 0
    end

    # An option: those of the command (or before it, those before any command) that are not on
    # the line yet, unless they may be given twice.
    if test -z "$optionsEnded"; and string match -q -- '-*' $cur
        for line in $table
            set -l row (string split ' ' -- $line)
            test (count $row) -eq 5; and test "$row[1]" = $scope; or continue
            contains -- "$scope $row[3]" $used; and test "$row[5]" = once; and continue
            echo $row[2]
        end
        test -n "$command"; and echo --
        return 0
    end

    if test -z "$command"
        printf '%s\n' $commands
        return 0
    end
    contains -- $command $commands; or return 0

    switch $command
        case catalogue
            if test (count $positional) -eq 0
                printf '%s\n' check export
            else if test "$positional[1]" = check
                __fish_complete_path $cur
            else if test "$positional[1]" = export
                __quillmark_cli_columns $cur $program $globals -- $positional[2..-1]
            end
        case help
            test (count $positional) -eq 0; and printf '%s\n' $commands
        case '*'
            if test (count $positional) -eq 0
                __quillmark_cli_columns $cur $program $globals --
            else if test $command = encode; or begin
                    test $command = sql; and not contains -- 'sql --decode' $used
                end
                __quillmark_cli_descriptions $cur $program $globals -- $positional
            else if test $command = decode; and test (count $positional) -eq 1
                echo -
            end
    end
end

complete -c quillmark-cli -f -a '(__quillmark_cli_complete)'
