#pragma once
// Checks the files the command line names before anything starts, so a wrong path is one line
// naming it instead of an exception, a hang or a run that quietly reads nothing. Every check uses
// the non-throwing file-system calls: an over-long name or a link loop is an answer, not an abort.
#include <string>

class OptionFiles {
public:
    // A file the game reads (levels, a script): it exists, can be opened for reading and is a
    // regular file (a folder or a pipe is refused without being read). Empty when fine, else the
    // problem, naming the file.
    static std::string CheckInput(const std::string& path);
    // A file the game writes (trace, probe, screenshot): not a folder, and its folder exists.
    static std::string CheckOutput(const std::string& path);
    // A folder the game reads or keeps data in: empty when it is one, else the problem.
    static std::string CheckFolder(const std::string& path);
};
