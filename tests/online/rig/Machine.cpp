/*
 * Ties temporary folders, child processes and loopback sockets to objects whose destructors
 * release them. A Process sends its output to a file in its own folder, so waiting for a message
 * means polling that file. HasEnded is the one place that reaps the child; the status it records
 * steers Signal, Wait and WaitForOutput.
 */
#include "tests/online/rig/Machine.h"

#include <csignal>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane::online::rig {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;
constexpr int kCannotRun = 127;

// Reads errno, so nothing may come between the failing call and this one.
int Checked(int result) {
    if (result < 0) {
        throw std::system_error(errno, std::generic_category());
    }
    return result;
}

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

}  // namespace

void WaitUntil(const std::string& what, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The condition may do work of its own, as when Player pumps its client in it.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("gave up waiting for " + what);
        }
        std::this_thread::sleep_for(1ms);
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ostringstream text;
    // A file that cannot be opened reads as empty text.
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// Not in TMPDIR: PostgreSQL's user must reach it, and the path of its socket must be short.
Folder::Folder() {
    std::string name = "/tmp/tolvane-online-XXXXXX";
    Checked(mkdtemp(name.data()) ? 0 : -1);
    path = name;
}

Folder::~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

Process::Process(std::vector<std::string> command, std::optional<uid_t> user) {
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    // Opened before the child changes user, who could not enter this folder. The copies made by
    // dup2 survive exec, while this descriptor closes.
    const int output = Checked(open((folder.path / "output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    pid = Checked(fork());
    if (pid == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        if (chdir("/") == 0 && (!user || setuid(*user) == 0)) {
            // Must follow setuid, since a change of user clears this setting. Linux sends the
            // signal when the thread that forked ends, not just the whole test.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execvp(arguments[0], arguments.data());
        }
        // Skips the exit handlers and buffered output that the child inherited from the test.
        _exit(kCannotRun);
    }
    close(output);
}

Process::~Process() {
    Signal(SIGKILL);
    Wait();
}

std::string Process::Output() const {
    return ReadFile(folder.path / "output");
}

void Process::WaitForOutput(const std::string& text) {
    // An early end also stops the wait, so a failed start is reported at once with its output. A
    // process that printed the text but has already ended still counts as failed.
    WaitUntil(text, [&] { return HasEnded() || Output().find(text) != std::string::npos; });
    if (status) {
        throw std::runtime_error("the process ended with status " + std::to_string(*status) + ": " +
                                 Output());
    }
}

void Process::Signal(int signal) {
    // Once the child is reaped, its pid may belong to another process.
    if (!status) {
        kill(pid, signal);
    }
}

int Process::Wait() {
    WaitUntil("a process to end", [this] { return HasEnded(); });
    return *status;
}

bool Process::HasEnded() {
    // waitpid gives 0 while the child runs. An exit with 3 is stored as 3, a death by SIGKILL as
    // -9.
    if (int raw = 0; !status && waitpid(pid, &raw, WNOHANG) == pid) {
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    }
    return status.has_value();
}

Socket::Socket() : descriptor(Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))) {}

Socket::Socket(Socket&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

Socket::~Socket() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

// The kernel hands a bound port to nobody who asks for any, but lets a server that names it listen there.
Socket Socket::Reserve() {
    Socket socket;
    const auto address = Loopback(0);
    const int yes = 1;
    Checked(bind(socket.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    // The server must set this option too, and Linux shares the port this way only while neither
    // socket listens. After PlayDead, a server can no longer start on it.
    Checked(setsockopt(socket.descriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes));
    return socket;
}

Socket Socket::ConnectTo(int port) {
    Socket socket;
    const auto address = Loopback(port);
    // Bounds ReadUntilClosed: after a minute of silence recv fails, and Checked throws.
    const timeval timeout{.tv_sec = kPatience.count()};
    Checked(setsockopt(socket.descriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout));
    Checked(connect(socket.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return socket;
}

int Socket::Port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    Checked(getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size));
    return ntohs(address.sin_port);
}

void Socket::PlayDead() {
    // The kernel completes connections by itself; as nothing calls accept, clients connect and
    // then wait.
    Checked(listen(descriptor, SOMAXCONN));
}

void Socket::Send(const std::string& bytes) {
    // Without MSG_NOSIGNAL, a closed peer would end the test by SIGPIPE instead of an exception.
    Checked(static_cast<int>(send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL)));
}

std::string Socket::ReadUntilClosed() {
    std::string text;
    std::array<char, 4096> chunk{};
    while (const int count = Checked(static_cast<int>(recv(descriptor, chunk.data(), chunk.size(), 0)))) {
        text.append(chunk.data(), count);
    }
    return text;
}

}  // namespace tolvane::online::rig
