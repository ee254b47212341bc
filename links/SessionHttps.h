// The session service as a floor reaches it: a port with GET and POST on a channel path, and its
// HTTPS form over Qt Network. Certificates are always verified; an extra trusted CA may be given.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace links {

class SessionPort {
public:
    virtual ~SessionPort() = default;
    // ok: the service answered with a success status; body: its reply (also a refusal's text).
    using Done = std::function<void(bool ok, const QByteArray& body)>;
    virtual void get(const QString& path, const QByteArray& key, Done done) = 0;
    // Posts "command=" + the payload (percent-encoded).
    virtual void post(const QString& path, const QByteArray& key, const QByteArray& payload, Done done) = 0;
};

class SessionHttps : public SessionPort {
public:
    // service: the service's address ("https://host:port"); extraCa: PEM text of a further CA.
    SessionHttps(const QUrl& service, const QByteArray& extraCa);
    ~SessionHttps() override;
    void get(const QString& path, const QByteArray& key, Done done) override;
    void post(const QString& path, const QByteArray& key, const QByteArray& payload, Done done) override;
    bool usable() const { return service_.scheme() == u"https" && service_.isValid(); }

private:
    QUrl service_;
    QList<QSslCertificate> cas_;
    QNetworkAccessManager* net_;
    void send(bool post, const QString& path, const QByteArray& key, const QByteArray& body, Done done);
};

}  // namespace links
