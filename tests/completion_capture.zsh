#!/usr/bin/zsh -f
# capture.zsh FPATH LINE: the words zsh's completion offers after LINE and a TAB, one a line.
zmodload zsh/zpty
zpty z zsh -f -i
zpty -w z "PROMPT=''; RPROMPT=''; PS2=''; fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z 'compadd() {
    if (( ${@[(I)-[OAD]]} )); then builtin compadd "$@"; return; fi
    local -a __hits; builtin compadd -A __hits "$@"; local ret=$?
    local h; for h in "${__hits[@]}"; do print -r -- "<h""it>$h"; done
    builtin compadd "$@"; return ret; }'
zpty -w z '__done() { print -r -- "<do""ne>"; exit }; comppostfuncs=(__done)'
zpty -w z "zstyle ':completion:*' list-prompt ''; zstyle ':completion:*' select-prompt ''"
zpty -w -n z "$2"$'\t'
local line
while zpty -r z line; do
    line=${line%$'\r'}; line=${line%$'\n'}; line=${line%$'\r'}
    [[ $line == *"<done>"* ]] && break
    [[ $line == *"<hit>"* ]] && print -r -- "${line#*<hit>}"
done
zpty -d z
