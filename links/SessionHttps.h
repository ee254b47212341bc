// The session service as a floor reaches it: a port with GET and POST on a channel path, and its
// HTTPS form over Qt Network. Certificates are always verified; an extra trusted CA may be given.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace links {

// Why a request failed: the service's status (0 when it did not answer at all) and, when it did
// not answer, what the connection or its TLS reported.
struct SessionFailure {
    int status = 0;
    bool tls = false;   // the service's certificate was not accepted
    QString reason;
};

class SessionPort {
public:
    virtual ~SessionPort() = default;
    // ok: the service answered with a success status; body: its reply (also a refusal's text).
    using Done = std::function<void(bool ok, const QByteArray& body)>;
    virtual void get(const QString& path, const QByteArray& key, Done done) = 0;
    // Posts "command=" + the payload (percent-encoded).
    virtual void post(const QString& path, const QByteArray& key, const QByteArray& payload, Done done) = 0;
    // Within a `done` that was given ok false: why that request failed.
    virtual SessionFailure failure() const { return {}; }
};

class SessionHttps : public SessionPort {
public:
    // service: the service's address ("https://host:port"); extraCa: PEM text of a further CA.
    SessionHttps(const QUrl& service, const QByteArray& extraCa);
    ~SessionHttps() override;
    void get(const QString& path, const QByteArray& key, Done done) override;
    void post(const QString& path, const QByteArray& key, const QByteArray& payload, Done done) override;
    SessionFailure failure() const override { return failure_; }
    bool usable() const { return service_.scheme() == u"https" && service_.isValid(); }

private:
    QUrl service_;
    SessionFailure failure_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QList<QSslCertificate> cas_;
    QNetworkAccessManager* net_;
    void send(bool post, const QString& path, const QByteArray& key, const QByteArray& body, Done done);
};

}  // namespace links
