#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// Folders, processes and sockets that a test owns, and that end with it.
namespace tolvane::online::rig {

/// Throws when the condition has not come true after far longer than anything here should take.
void WaitUntil(const std::string& what, const std::function<bool()>& condition);
std::string ReadFile(const std::filesystem::path& file);

class Folder {
public:
    Folder();
    Folder(const Folder&) = delete;
    ~Folder();

    std::filesystem::path path;
};

class Process {
public:
    /// Runs as `user` when given. The child is killed if the test dies.
    explicit Process(std::vector<std::string> command, std::optional<uid_t> user = std::nullopt);
    ~Process();

    std::string Output() const;
    void WaitForOutput(const std::string& text);
    void Signal(int signal);
    pid_t Id() const { return pid; }
    /// The exit status, or minus the signal that ended it.
    int Wait();

private:
    bool HasEnded();

    Folder folder;
    pid_t pid;
    std::optional<int> status;
};

class Socket {
public:
    /// Holds a free port of 127.0.0.1 against other tests, while a server may come and go on it.
    static Socket Reserve();
    static Socket ConnectTo(int port);

    Socket(Socket&& other) noexcept;
    ~Socket();

    int Port() const;
    /// Makes a reserved port take connections, and never answer them.
    void PlayDead();
    void Send(const std::string& bytes);
    std::string ReadUntilClosed();

private:
    Socket();

    int descriptor;
};

}  // namespace tolvane::online::rig
