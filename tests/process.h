// SPDX-License-Identifier: MIT
// Runs the built feumat binary as a child process in a scratch directory,
// with pipes on its standard streams, for tests of the real program. A
// cross build starts it through the target's emulator; the environment
// variable FEUMAT_PROGRAM names another command line (words separated by
// blanks), such as a Windows build's feumat.exe under Wine.
#ifndef FEUMAT_TESTS_PROCESS_H
#define FEUMAT_TESTS_PROCESS_H

#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string read(const std::string& name) const;  // a regular file's bytes, else ""
    void write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

struct Outcome {
    std::string out;  // everything on standard output
    std::string err;  // everything on standard error
    int status = -1;  // exit status, or 128 + signal; -2 if it had to be killed
};

// One running feumat. Killed on destruction if it has not ended.
class Feumat {
public:
    explicit Feumat(const std::filesystem::path& cwd, const std::vector<std::string>& args = {});
    ~Feumat();
    Feumat(const Feumat&) = delete;
    Feumat& operator=(const Feumat&) = delete;

    // Reads standard output until it ends with `text`; false on end of
    // output or after `timeout`. What was read stays in out().
    bool awaitOutput(const std::string& text, std::chrono::milliseconds timeout);
    void send(const std::string& input) const;
    // Writes `input`, closes standard input, collects both outputs until they
    // end and waits for the exit. Kills the child after `timeout`.
    Outcome finish(const std::string& input, std::chrono::milliseconds timeout);
    const std::string& out() const { return out_; }

private:
    pid_t pid_ = -1;
    int in_ = -1, outFd_ = -1, errFd_ = -1;
    std::string out_, err_;
};

// Runs feumat once on `input` in `cwd` and returns what it did.
Outcome runFeumat(const std::filesystem::path& cwd, const std::string& input,
                  const std::vector<std::string>& args = {},
                  std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Labels and units of the fifteen result lines, in report order.
extern const std::pair<const char*, const char*> kResultLines[15];

// The value texts of the fifteen result lines of a transcript; fewer if the
// report is broken.
std::vector<std::string> resultValues(const std::string& transcript);

#endif
