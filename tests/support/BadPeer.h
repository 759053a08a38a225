#pragma once
// A peer on 127.0.0.1 that takes one SMTP connection and misbehaves in one
// way, for the tests of a sender's failures.
#include <QThread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

class BadPeer {
public:
    enum class Kind {
        Silent,     // takes the connection and never says a word
        Drops,      // greets, then closes at the first command
        HangsLate,  // greets and answers EHLO, then never answers again
    };

    explicit BadPeer(Kind kind) : kind_(kind) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        worker_ = std::thread([this] { serve(); });
    }
    ~BadPeer() {
        stop_ = true;
        if (worker_.joinable()) worker_.join();
        close(fd_);
    }
    int port() const { return port_; }

private:
    bool waitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_)
            if (poll(&p, 1, 20) > 0) return true;
        return false;
    }
    void say(int c, const char* text) { (void)!write(c, text, strlen(text)); }
    bool readLine(int c) {
        char ch = 0;
        while (waitReadable(c))
            if (read(c, &ch, 1) != 1 || ch == '\n') return ch == '\n';
        return false;
    }

    void serve() {
        if (!waitReadable(fd_)) return;
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        if (kind_ != Kind::Silent) say(c, "220 bad.example ESMTP\r\n");
        if (kind_ == Kind::HangsLate && readLine(c)) say(c, "250 bad.example\r\n");
        if (kind_ == Kind::Drops) {
            readLine(c);
            close(c);
            return;
        }
        while (!stop_) QThread::msleep(20);  // says nothing more
        close(c);
    }

    Kind kind_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};
