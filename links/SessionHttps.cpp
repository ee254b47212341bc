#include "links/SessionHttps.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>

#include <memory>

namespace links {

namespace {
// More than any channel text or batch of the clients' posts; the rest is never read.
constexpr int ReplyReadLimit = 2048;
constexpr int RequestTimeoutMs = 10000;
}  // namespace

SessionHttps::SessionHttps(const QUrl& service, const QByteArray& extraCa)
    : service_(service), net_(new QNetworkAccessManager) {
    cas_ = QSslConfiguration::systemCaCertificates();
    if (!extraCa.isEmpty()) cas_ += QSslCertificate::fromData(extraCa, QSsl::Pem);
}

SessionHttps::~SessionHttps() {
    *alive_ = false;
    delete net_;
}

void SessionHttps::get(const QString& path, const QByteArray& key, Done done) {
    send(false, path, key, {}, std::move(done));
}

void SessionHttps::post(const QString& path, const QByteArray& key, const QByteArray& payload, Done done) {
    send(true, path, key, "command=" + payload.toPercentEncoding(), std::move(done));
}

void SessionHttps::send(bool post, const QString& path, const QByteArray& key, const QByteArray& body, Done done) {
    if (!usable()) {
        failure_ = {0, false, QStringLiteral("the address is not an https address")};
        if (done) done(false, {});
        return;
    }
    QUrl url = service_;
    url.setPath(path);
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(cas_);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    request.setTransferTimeout(RequestTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!key.isEmpty()) request.setRawHeader("X-Session-Key", key);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = post ? net_->post(request, body) : net_->get(request);
    // What TLS said of the service's certificate, in its own words.
    auto tlsErrors = std::make_shared<QStringList>();
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [tlsErrors](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            if (!tlsErrors->contains(e.errorString())) *tlsErrors << e.errorString();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, alive = alive_, reply, tlsErrors, done = std::move(done)] {
        if (!*alive) return;
        const bool ok = reply->error() == QNetworkReply::NoError;
        const QByteArray text = reply->read(ReplyReadLimit);
        failure_ = {};
        if (!ok) {
            failure_.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            failure_.tls = !tlsErrors->isEmpty() || reply->error() == QNetworkReply::SslHandshakeFailedError;
            failure_.reason = !tlsErrors->isEmpty() ? tlsErrors->join(QStringLiteral("; ")) : reply->errorString();
        }
        reply->deleteLater();
        // A refusal's text too, so that a refused key can be told from a service not reached.
        if (done) done(ok, text);
    });
}

}  // namespace links
