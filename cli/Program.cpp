#include "cli/Program.h"

#include "cli/Cli.h"
#include "cli/Platform.h"
#include "cli/ProgramName.h"
#include "cli/StreamBuffers.h"

#include <exception>
#include <istream>
#include <new>
#include <ostream>

namespace quillmark::cli {

namespace {

int RunWithStandardStreams(std::span<const std::string_view> args) {
    UseBinaryStandardStreams();
    TFdInputBuffer inBuffer(0);
    const auto outBuffer = StandardOutputBuffer(1);
    const auto errBuffer = StandardOutputBuffer(2);
    std::istream in(&inBuffer);
    std::ostream out(outBuffer.get());
    std::ostream err(errBuffer.get());
    // Messages go out as they are written, so they stay in order with the answers.
    err.setf(std::ios::unitbuf);
    try {
        const int status = Run(args, {in, out, err, IsTerminal(0)});
        out.flush();
        // A reader that has gone took what it wanted: the run ends there, quietly, with the
        // status of what it did before (the write that failed made its ExitIoFailure).
        if (!out && outBuffer->ReaderGone())
            return status == ExitIoFailure ? ExitOk : status;
        if (!out) {
            err << ProgramName << ": cannot write the output: " << outBuffer->FailureReason()
                << '\n';
            return ExitIoFailure;
        }
        return status;
    } catch (const std::bad_alloc&) {
        // Not the library's "std::bad_alloc": words a user reads.
        err << ProgramName << ": not enough memory\n";
        return ExitIoFailure;
    } catch (const std::exception& error) {
        err << ProgramName << ": " << error.what() << '\n';
        return ExitIoFailure;
    }
}

} // namespace

int RunProgram(std::span<const std::string_view> args) {
    try {
        return RunWithStandardStreams(args);
    } catch (const std::bad_alloc&) {
        // Too little even for the streams' buffers: straight to the descriptor.
        constexpr std::string_view message = "quillmark-cli: not enough memory\n";
        WriteFd(2, message.data(), message.size());
        return ExitIoFailure;
    }
}

} // namespace quillmark::cli
