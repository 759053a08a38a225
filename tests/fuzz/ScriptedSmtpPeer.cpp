#include "ScriptedSmtpPeer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

// How long a client that has a reply to send may stay quiet. Its own work
// between two lines takes less; a slower one only gets the rest early, as
// from a server that does not wait for its commands.
constexpr int kQuietMs = 25;
// The longest any wait lasts: a client that never connects or never closes.
constexpr int kLongestMs = 3000;

bool continues(const QByteArray& line) { return line.size() > 3 && line[3] == '-'; }

void send(int fd, const QByteArray& bytes) {
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += n;
    }
}

}  // namespace

bool ScriptedSmtpPeer::readable(int fd, int ms) const {
    // In short steps, so that the peer's end does not wait for the whole time.
    pollfd p{fd, POLLIN, 0};
    for (int waited = 0; waited < ms && !stop_; waited += 20)
        if (poll(&p, 1, std::min(20, ms - waited)) > 0) return true;
    return false;
}

QList<QByteArray> ScriptedSmtpPeer::Replies(const QByteArray& script) {
    QList<QByteArray> replies;
    QByteArray reply;
    for (qsizetype at = 0; at < script.size();) {
        const qsizetype end = script.indexOf('\n', at);
        const QByteArray line = script.mid(at, end < 0 ? -1 : end + 1 - at);
        at += line.size();
        reply += line;
        if (!continues(line)) replies.append(std::exchange(reply, {}));
    }
    if (!reply.isEmpty()) replies.append(reply);
    return replies;
}

ScriptedSmtpPeer::ScriptedSmtpPeer(const QByteArray& script) : replies_(Replies(script)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    port_ = ntohs(a.sin_port);
    worker_ = std::thread([this] { serve(); });
}

ScriptedSmtpPeer::~ScriptedSmtpPeer() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    if (listener_ >= 0) close(listener_);
}

void ScriptedSmtpPeer::serve() {
    if (!readable(listener_, kLongestMs)) return;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    for (qsizetype i = 0; i < replies_.size() && !stop_; ++i) {
        if (i > 0 && !awaitClient(client, replies_[i - 1].startsWith("354"))) {
            // The client waits for more of a reply: it gets all that is left.
            for (; i < replies_.size(); ++i) send(client, replies_[i]);
            break;
        }
        send(client, replies_[i]);
    }
    shutdown(client, SHUT_WR);
    drain(client);
    close(client);
}

bool ScriptedSmtpPeer::awaitClient(int client, bool wholeMessage) {
    const QByteArray end = wholeMessage ? QByteArray("\r\n.\r\n") : QByteArray("\n");
    for (;;) {
        if (const qsizetype at = heard_.indexOf(end); at >= 0) {
            heard_.remove(0, at + end.size());
            return true;
        }
        if (!readable(client, kQuietMs)) return false;
        char buf[4096];
        const ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) return false;
        heard_.append(buf, qsizetype(n));
    }
}

void ScriptedSmtpPeer::drain(int client) {
    char buf[4096];
    while (!stop_ && readable(client, kLongestMs))
        if (recv(client, buf, sizeof buf, 0) <= 0) return;
}
