// The session service vqsession on 127.0.0.1 with a certificate made for the test, and a floor of
// plain hooks that plays the other side of a session.
#pragma once

#include "links/Session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>

namespace sessiontest {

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
