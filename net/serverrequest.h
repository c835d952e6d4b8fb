#pragma once
// Transport of the cloud service's HTTP API: building requests, sending the four body kinds and
// turning each reply into exactly one call of the caller's success or failure callback.
//
// Threads: requests are sent, and callbacks run, on the GUI thread. A request function called on
// another thread posts itself to the GUI thread (a multipart body is moved there with it) and
// returns; its callbacks are then invoked on the GUI thread from its event loop, never on the
// calling thread, so a caller off the GUI thread hands results on with queued signals.
// Callbacks never run inside the request function itself.
//
// Failure codes: a network error (HTTP statuses of 400 and above included) gives the
// QNetworkReply::NetworkError number × 65536 (a cancelled request 327680); a reply that is not
// JSON gives -1 "read doc error"; otherwise the envelope's "code" with its "desc". A "code" of
// 404 also shows an information box once the failure callback has returned.

#include <QByteArray>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QList>
#include <QMetaType>
#include <QNetworkRequest>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class MediaTaskTerminater;
class QNetworkAccessManager;
class QNetworkReply;

Q_DECLARE_METATYPE(QHttpMultiPart*)

namespace ServerRequest {

// The failure code of a reply that is not JSON.
constexpr int kUnreadableReplyCode = -1;
// The envelope code whose message the transport shows in a box of its own.
constexpr int kServerErrorBoxCode = 404;

// Receives the whole reply document ("code", "desc", "data") of a reply whose "code" is 200.
using SuccessCallback = std::function<void(const QJsonDocument& reply)>;
// Receives the unparsed body of the two raw-reply requests.
using RawSuccessCallback = std::function<void(const QByteArray& body)>;
using FailureCallback = std::function<void(int code, const QString& message)>;
// Its terminate() signal aborts the pending request; the transport never deletes it.
using Terminater = QSharedPointer<MediaTaskTerminater>;
// Form or query fields in wire order; a key may occur more than once.
using Params = QList<QPair<QString, QString>>;

// What a pending request keeps to send its body a second time.
struct RequestPayload {
    enum Kind { Get = 0, Bytes = 1, Multipart = 2 };
    int kind = Get;
    // Bytes: the exact bytes sent (compressed when the JSON body was); Multipart: QHttpMultiPart*.
    QVariant body;
};

// POST of a URL-encoded form. With errorTextFromData the failure message of a reply whose
// "code" is not 200 is its "data" string instead of its "desc", when "data" is a string.
void post(const QString& path, const Params& params, SuccessCallback success,
          FailureCallback failure, bool errorTextFromData = false, Terminater terminater = {});
// GET with the fields as the query.
void get(const QString& path, const Params& params, SuccessCallback success,
         FailureCallback failure);
// POST of a JSON text; above 1024 bytes it goes as a zlib stream marked "deflate".
void postJson(const QString& path, const QByteArray& body, const QString& contentType,
              SuccessCallback success, FailureCallback failure);
// POST of a multipart form; the transport takes ownership of multiPart.
void postMultipart(const QString& path, QHttpMultiPart* multiPart, SuccessCallback success,
                   FailureCallback failure, Terminater terminater = {});

void addParam(Params& params, const QString& key, const QString& value);
// RFC 3986 percent-encoding of the UTF-8 bytes of keys and values, pairs joined with "&".
QString encodeParams(const Params& params);

// Service URL from RequestHost, cookies, user agent, time-out of the slow paths, OCSP stapling.
void prepareRequest(QNetworkRequest& request, const QString& path);
// The same for a GET with an encoded query, which never gets a time-out of its own.
void prepareGetRequest(QNetworkRequest& request, const QString& path, const QString& query);

// Attach the watchers that turn a reply into one outcome; the pending request owns manager,
// reply and a multipart payload from here on and releases them after the outcome.
void watchReply(const QNetworkRequest& request, const RequestPayload& payload,
                QNetworkAccessManager* manager, QNetworkReply* reply, SuccessCallback success,
                FailureCallback failure, bool errorTextFromData, Terminater terminater);
// Raw replies: network errors give the unmultiplied error number, an empty body 1000.
void watchRawReply(const QNetworkRequest& request, const RequestPayload& payload,
                   QNetworkAccessManager* manager, QNetworkReply* reply,
                   RawSuccessCallback success, FailureCallback failure);

// On a thread other than the GUI thread: posts call to the GUI thread and returns true. On the
// GUI thread: returns false, and the caller goes on to send its request.
bool postedToGuiThread(std::function<void()> call);

// Shows the message box of a "code" 404; every other code shows nothing.
void showServerError(int code, const QString& message);

// SHA-1 over the sign key, t and the unencoded query text, as 40 lower-case hex digits.
QString makeSign(const QString& t, const QString& query);
// MD5 over the sk key and the values in order, as 32 lower-case hex digits.
QString makeSk(const QStringList& values);
// The update check "/checkUpdate": its own GET without cookies, signed with "ak".
void appInit(SuccessCallback success, FailureCallback failure);

} // namespace ServerRequest
