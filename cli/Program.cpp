#include "Program.h"

#include "Cli.h"
#include "Platform.h"
#include "ProgramName.h"
#include "StreamBuffers.h"

#include <exception>
#include <istream>
#include <ostream>

namespace quillmark::cli {

int RunProgram(std::span<const std::string_view> args) {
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
        if (!out) {
            err << ProgramName << ": cannot write the output: " << outBuffer->FailureReason()
                << '\n';
            return ExitIoFailure;
        }
        return status;
    } catch (const std::exception& error) {
        err << ProgramName << ": " << error.what() << '\n';
        return ExitIoFailure;
    }
}

} // namespace quillmark::cli
