// The session service vqsession on 127.0.0.1 with a certificate made for the test, and a floor of
// plain hooks that plays the other side of a session.
#pragma once

#include "links/Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace sessiontest {

struct Reply {
    int status = 0;   // 0: no answer (the connection was closed or refused)
    QByteArray body;
};

struct LocalService {
    QTemporaryDir dir;
    QProcess process;
    QUrl address;
    QByteArray ca;
    QString caFile;

    // Makes the certificate and starts the service with further options; a failure is reported to
    // the test.
    void start(const QStringList& options = {}) {
        ASSERT_FALSE(QStandardPaths::findExecutable("openssl").isEmpty()) << "openssl is needed (scripts/setup)";
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                  dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        ASSERT_TRUE(openssl.waitForFinished(30000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().constData();
        caFile = dir.filePath("cert.pem");
        QFile cert(caFile);
        ASSERT_TRUE(cert.open(QIODevice::ReadOnly));
        ca = cert.readAll();
        ASSERT_NO_FATAL_FAILURE(launch(options));
    }
    // Starts the service again on the same port with the same certificate: a service restarted,
    // which knows none of the sessions before.
    void restart(const QStringList& options = {}) {
        stop();
        ASSERT_NO_FATAL_FAILURE(launch(QStringList{"--port", QString::number(address.port())} + options));
    }
    void launch(const QStringList& options) {
        process.start(VQ_BIN_DIR "/vqsession", QStringList{"--cert", caFile, "--key", dir.filePath("key.pem")} + options);
        ASSERT_TRUE(process.waitForStarted());
        QByteArray line;
        QDeadlineTimer deadline(10000);
        while (!line.contains('\n') && !deadline.hasExpired()) {
            process.waitForReadyRead(100);
            line += process.readAllStandardOutput();
        }
        ASSERT_TRUE(line.startsWith("listening ")) << line.constData();
        address = QUrl("https://127.0.0.1:" + QString::fromLatin1(line.mid(10).trimmed()));
    }
    void stop() {
        process.kill();
        process.waitForFinished();
    }
    // The certificate of another authority, which the service's certificate was not made by.
    QString otherCaFile() {
        const QString file = dir.filePath("other.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                  "/CN=Other", "-keyout", dir.filePath("other-key.pem"), "-out", file});
        openssl.waitForFinished(30000);
        return file;
    }
    QSslConfiguration tls() const {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setCaCertificates(QSslCertificate::fromData(ca, QSsl::Pem));
        c.setPeerVerifyMode(QSslSocket::VerifyPeer);
        return c;
    }

    // An encrypted connection to the service from the loopback address `from`.
    std::unique_ptr<QSslSocket> connectFrom(const QString& from) const {
        auto socket = std::make_unique<QSslSocket>();
        socket->setSslConfiguration(tls());
        if (!socket->bind(QHostAddress(from))) return nullptr;
        socket->connectToHostEncrypted("127.0.0.1", quint16(address.port()));
        socket->setPeerVerifyName("127.0.0.1");
        if (!socket->waitForEncrypted(5000)) return nullptr;
        return socket;
    }

    // One whole request from `from`.
    Reply request(const QString& from, const QByteArray& method, const QByteArray& path, const QByteArray& key = {},
                  const QByteArray& body = {}) const {
        auto socket = connectFrom(from);
        if (!socket) return {};
        QByteArray out = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!key.isEmpty()) out += "X-Session-Key: " + key + "\r\n";
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        socket->write(out);
        QByteArray in;
        QDeadlineTimer deadline(5000);
        while (socket->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            socket->waitForReadyRead(100);
            in += socket->readAll();
        }
        in += socket->readAll();
        const int headEnd = in.indexOf("\r\n\r\n");
        if (!in.startsWith("HTTP/1.1 ") || headEnd < 0) return {};
        return {in.mid(9, 3).toInt(), in.mid(headEnd + 4)};
    }

    // Fills every slot of new sessions with sessions nobody polls, from addresses 127.0.0.30 on;
    // the service's last refusal.
    Reply fillSessionSlots() const {
        Reply busy;
        for (int a = 0; a < 12 && busy.status != 503; ++a)
            for (int i = 0; i < 20 && busy.status != 503; ++i) {
                const Reply r = request("127.0.0." + QString::number(30 + a), "POST", "/dancefloors");
                if (r.status != 200) busy = r;
            }
        return busy;
    }

    // The service's resident memory in kB (0 when it cannot be read).
    qint64 residentKb() const {
        QFile status("/proc/" + QString::number(process.processId()) + "/status");
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
};

// A floor that counts its routine lines and records what it ran.
struct TestFloor {
    int line = 0;
    QStringList ran;
    QStringList notices;
    QStringList states;
    void run(const QString& prompt) { ran << prompt; ++line; }
    void reset() { ran << "reset"; line = 0; }
    links::SessionFloor hooks() {
        links::SessionFloor f;
        f.currentLine = [this] { return line; };
        f.idle = [] { return true; };
        f.run = [this](const QString& prompt) { run(prompt); };
        f.reset = [this] { reset(); };
        f.undo = [this] { ran << "undo"; line = std::max(0, line - 1); };
        f.selectLine = [this](int l) { ran << "line" + QString::number(l); line = l; };
        f.state = [this](const QString& s) { states << s; };
        f.joined = [this](const QString& text) { notices << text; };
        f.bpm = [] { return 120; };
        return f;
    }
};

}  // namespace sessiontest
