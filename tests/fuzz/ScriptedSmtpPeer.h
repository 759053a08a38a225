#pragma once
// A server on 127.0.0.1 that answers one connection with the given bytes as
// its lines. The bytes are cut into replies as SMTP cuts them: lines up to one
// that is no continuation ("250-" continues, "250 " ends). The first reply
// greets at once; each next one goes when the client has sent a line (after
// a "354", its whole message). Where the client sends nothing for a moment,
// it waits for a reply the bytes never finished: the rest goes at once. When
// the bytes run out the peer stops sending and closes once the client has.
#include <QByteArray>
#include <QList>

#include <atomic>
#include <thread>

class ScriptedSmtpPeer {
public:
    explicit ScriptedSmtpPeer(const QByteArray& script);
    ~ScriptedSmtpPeer();
    ScriptedSmtpPeer(const ScriptedSmtpPeer&) = delete;
    ScriptedSmtpPeer& operator=(const ScriptedSmtpPeer&) = delete;

    // 0 when no port could be opened.
    int Port() const { return port_; }

    static QList<QByteArray> Replies(const QByteArray& script);

private:
    void serve();
    bool readable(int fd, int ms) const;
    // Reads until the client has sent what the reply before asked for; false
    // when it went quiet or closed.
    bool awaitClient(int client, bool wholeMessage);
    void drain(int client);

    QList<QByteArray> replies_;
    int listener_ = -1;
    int port_ = 0;
    QByteArray heard_;  // what the client sent and the peer has not answered yet
    std::atomic<bool> stop_{false};
    std::thread worker_;
};
