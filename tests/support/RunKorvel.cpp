/*
 * Runs the program through the shell, with its three streams redirected to files in a temp folder
 * that lasts until the results are read.
 */
#include "support/RunKorvel.h"

#include "platform/Files.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <sys/wait.h>

KorvelRun RunKorvel(const std::string& args, std::string_view input, std::string_view environment)
{
    const CTempFolder io;
    const auto in = io.Write("in", input);
    const auto out = io.Path() / "out";
    const auto err = io.Path() / "err";
    // The environment text is joined directly to the program's path, so it must end in a blank.
    const std::string command = std::string(environment) + (ProgramDirectory() / "korvel").string() + " " + args + " <" + in.string() +
                                " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    // -1 means the shell did not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out).value_or(""),
            ReadWholeFile(err).value_or("")};
}
