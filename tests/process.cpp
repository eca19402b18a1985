// SPDX-License-Identifier: MIT
#include "process.h"

#include "feumat_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// mkdtemp creates the directory and writes its unique name over the X's in place, so the pattern
// must be a modifiable string and afterwards holds the real path.
ScratchDir::ScratchDir()
{
    std::string pattern = (fs::temp_directory_path() / "feumat-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchDir::read(const std::string& name) const
{
    if (!fs::is_regular_file(path_ / name)) {
        return "";  // missing, a directory, or a link to a device such as /dev/full
    }
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchDir::write(const std::string& name, const std::string& content) const
{
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a child can be started on it. Existing content is replaced.
    std::ofstream(path_ / name, std::ios::binary) << content;
}

namespace {

void pipeOrThrow(int fds[2])
{
    // Close-on-exec keeps the child from inheriting the original pipe ends. If it held the write
    // end of its own standard input, it would never see end of file there.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
}

// Appends what is readable on fd; returns false at end of stream.
bool drain(int fd, std::string& into)
{
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
        into.append(buf, static_cast<size_t>(n));
        return true;
    }
    // An interrupted read or one without data leaves the stream open; zero bytes or another error
    // counts as its end.
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

// Never returns a negative number, because poll would take that as waiting without limit.
// Fractions are cut off: 0.9 ms left gives 0.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The command line that starts the program under test: FEUMAT_PROGRAM's
// blank-separated words if it is set, else this build's feumat (the
// emulator first, if any).
std::vector<std::string> programCommand()
{
    const char* other = std::getenv("FEUMAT_PROGRAM");
    if (other == nullptr || *other == '\0') {
        return FEUMAT_COMMAND;
    }
    std::vector<std::string> words;
    std::istringstream in(other);
    // There is no quoting, so a path containing a blank falls into two words.
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

Feumat::Feumat(const fs::path& cwd, const std::vector<std::string>& args)
{
    // A child that exits before reading all its input must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    int err[2];
    pipeOrThrow(in);
    pipeOrThrow(out);
    pipeOrThrow(err);
    std::vector<std::string> argvText = programCommand();
    argvText.insert(argvText.end(), args.begin(), args.end());
    // These pointers lead into the strings of argvText, which must stay unchanged until the spawn
    // call has returned.
    std::vector<char*> argv;
    argv.reserve(argvText.size() + 1);
    for (auto& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // posix_spawn rather than fork and exec: under qemu-user a forked
    // dynamically linked child crashes, while a spawned one runs.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In each pair index 0 is the read end and 1 the write end. The duplicates made here do not
    // carry close-on-exec, so they survive into the program.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // Changes the directory in the child only; the test process keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // The call returns the error number itself rather than setting errno, hence strerror(failed)
    // below.
    const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(failed));
    }
    // The parent must give up the child's ends: while it held a write end open, finish() would
    // never reach end of output.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    outFd_ = out[0];
    errFd_ = err[0];
    // finish() may have more input than the pipe holds. A blocking write could then wait for a
    // child that is itself waiting for its output to be read.
    fcntl(in_, F_SETFL, O_NONBLOCK);
}

Feumat::~Feumat()
{
    for (const int fd : {in_, outFd_, errFd_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    // finish() resets pid_ before it reaps the child, so a number the system may have given to
    // another process is not killed here.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool Feumat::awaitOutput(const std::string& text, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // Compares the end of everything collected so far, so output that already ends with the text,
    // or an empty text, succeeds without reading.
    while (out_.size() < text.size() || out_.compare(out_.size() - text.size(), text.size(), text) != 0) {
        pollfd p{outFd_, POLLIN, 0};
        if (poll(&p, 1, remainingMs(deadline)) <= 0 || !drain(outFd_, out_)) {
            return false;
        }
    }
    return true;
}

// Nothing is retried: a partial write, a full pipe or an input already closed by finish() throws.
void Feumat::send(const std::string& input) const
{
    // Small writes into an empty pipe: they go through at once.
    if (::write(in_, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        throw std::runtime_error("short write to feumat");
    }
}

// Moves input and both outputs in one poll loop, so that neither side stalls on a full pipe. The
// outcome also contains output that awaitOutput() read earlier.
Outcome Feumat::finish(const std::string& input, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    size_t sent = 0;
    if (input.empty()) {
        close(in_);
        in_ = -1;
    }
    while (outFd_ >= 0 || errFd_ >= 0) {
        // poll skips negative descriptors and reports no events for them, so streams already
        // closed can keep their place in the array.
        pollfd p[3] = {{in_, POLLOUT, 0}, {outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        if (poll(p, 3, remainingMs(deadline)) <= 0) {
            break;  // timed out: the child is killed below
        }
        if (in_ >= 0 && (p[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            // A write may take only part. If the pipe accepts 65536 of 100000 bytes, sent becomes
            // 65536 and the next round offers the remaining 34464.
            const ssize_t n = ::write(in_, input.data() + sent, input.size() - sent);
            if (n > 0) {
                sent += static_cast<size_t>(n);
            }
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) {
                close(in_);  // all sent, or the child closed its end (EPIPE)
                in_ = -1;
            }
        }
        for (int i = 1; i < 3; ++i) {
            int& fd = i == 1 ? outFd_ : errFd_;
            // Any event leads to a read, a hang-up too, since data may still be waiting in the
            // pipe. The stream is closed only once drain() finds its end.
            if (fd >= 0 && p[i].revents != 0 && !drain(fd, i == 1 ? out_ : err_)) {
                close(fd);
                fd = -1;
            }
        }
    }
    Outcome result{out_, err_, -2};
    if (outFd_ >= 0 || errFd_ >= 0) {
        return result;  // hung: the destructor kills it
    }
    int status = 0;
    const pid_t pid = pid_;
    pid_ = -1;
    // Closed outputs do not prove that the child has exited, so its exit is polled every
    // millisecond until the same deadline.
    while (remainingMs(deadline) > 0) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // An exit with 3 gives 3; death by signal 11 gives 128 + 11 = 139.
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return result;
        }
        usleep(1000);
    }
    // The status stays -2 here; the second wait only reaps the killed child.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return result;
}

Outcome runFeumat(const fs::path& cwd, const std::string& input, const std::vector<std::string>& args,
                  std::chrono::milliseconds timeout)
{
    Feumat child(cwd, args);
    return child.finish(input, timeout);
}

// Labels and units of the fifteen result lines, in report order.
const std::pair<const char*, const char*> kResultLines[15] = {
    {"Luftdruck in Ortshoehe betraegt ", " hPa"},
    {"Luftdichte : ", " kg/m\xC2\xB3"},
    {"(Luft-)Temperatur in Kelvin : ", ""},
    {"Saettigungsdruck : ", " hPa"},
    {"Saettigungsdefizit : ", " hPa"},
    {"Dampfdruck : ", " hPa"},
    {"Dampfdruck nach alternativer Formel : ", " mbar"},
    {"Taupunkt : ", " Grad Celsius"},
    {"Taupunkt nach alternativer Methode : ", " Grad Celsius"},
    {"spezifische Feuchte : ", " Gramm Wasser / kg Luft"},
    {"spezifische Feuchte : ", " Gramm Wasser / Kubikmeter Luft"},
    {"spezifische Feuchte nach alternativer Methode : ", " Gramm Wasser / Kubikmeter Luft"},
    {"Saettigungs-Feuchte : ", " Gramm Wasser / kg Luft"},
    {"Saettigungs-Feuchte : ", " Gramm Wasser / Kubikmeter Luft"},
    {"Aequivalent-Temperatur : ", " Grad Celsius"},
};

// Walks the first report in the transcript label by label and stops at the first line that does
// not fit, so the number of values tells how far the report was intact.
std::vector<std::string> resultValues(const std::string& transcript)
{
    static const std::string heading = "************************************************\nErgebnisse :";
    static const std::regex number("(-?nan|-?inf|-?[0-9][0-9.e+-]*)");
    std::vector<std::string> values;
    size_t at = transcript.find(heading);
    if (at == std::string::npos) {
        return values;
    }
    at += heading.size();
    for (const auto& [label, unit] : kResultLines) {
        const std::string head = std::string("\n\n") + label;
        // The label must stand exactly at this position, after one empty line; searching for it
        // would skip over stray text.
        if (transcript.compare(at, head.size(), head) != 0) {
            break;
        }
        at += head.size();
        // A line without a unit ends at its line feed. If the expected unit is missing, the search
        // may run on to a later one, and the number pattern then rejects the longer text.
        const size_t end = transcript.find(unit[0] != '\0' ? unit : "\n", at);
        std::string value = transcript.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (end == std::string::npos || !std::regex_match(value, number)) {
            break;
        }
        values.push_back(value);
        // An empty unit adds 0, which leaves the position on the line feed that begins the next
        // label's "\n\n".
        at = end + std::char_traits<char>::length(unit);
    }
    return values;
}
