#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QMap>
#include <QString>

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace StandIn {

// A fault the server plays instead of (or on top of) a route's normal answer.
struct Fault
{
    int delayMs = 0;           // wait before answering
    int status = 0;            // answer with this status (and a small JSON error body) instead
    bool truncate = false;     // announce the full length, send half the body, then close
    qint64 oversizeBytes = 0;  // pad the body with blanks up to this many bytes
    bool endless = false;      // after the body, blanks without end (no announced length) until the client goes
    int times = -1;            // how many requests it applies to; -1 for all
    QByteArray garbage{};      // answer 200 at once with these bytes in place of the route's answer
};

// One request as the server saw it, for tests to read back.
struct RecordedRequest
{
    QString method;
    QString path;
    QMap<QString, QString> headers;   // names in lower case
    QMap<QString, QString> query;
    QByteArray body;           // at most kRecordedBodyBytes of it
    qint64 bodySize = 0;       // the whole body's size
};

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// The HTTP stand-in for the program's server and the outside services, serving a data folder of
// JSON catalogues and files. Route files add their routes through get()/post() (see Routes.h), so
// every route gets fault injection and request recording.
class HttpServer
{
public:
    // What one request may cost: a flood from a test ends at these instead of starving the server.
    static constexpr size_t kMaxPayloadBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxHeaderCount = 64;
    static constexpr int kRecordedBodyBytes = 64 * 1024;
    static constexpr int kReadTimeoutSeconds = 2;
    static constexpr int kMaxConnections = 128;

    explicit HttpServer(const QString& dataDir);
    ~HttpServer();

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    QString dataDir() const { return m_dataDir; }

    // `pattern` is a regular expression over the path, as httplib takes it.
    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);
    void put(const std::string& pattern, Handler handler);
    void del(const std::string& pattern, Handler handler);

    // Binds (port 0 picks a free one) and serves on a thread of its own; returns the port, or -1.
    int start(const QString& host, int port);
    // Ends serving (cutting injected delays short) and waits for the serving thread.
    void stop();
    bool isRunning() const { return m_server.is_running(); }
    int port() const { return m_port; }

    // Faults for every path that starts with `pathPrefix` (empty: every path); the longest prefix wins.
    void setFault(const QString& pathPrefix, const Fault& fault);
    void clearFaults();

    QList<RecordedRequest> requests() const;
    void clearRequests();
    // Bytes sent by endless bodies so far.
    qint64 streamedBytes() const { return m_streamed; }

    // A file of the data folder, or a null array when it is missing. `relative` comes from route
    // code, never from a request (requests reach files only through "/files/", which checks them).
    QByteArray dataFile(const QString& relative) const;
    QJsonDocument dataJson(const QString& relative) const;

    // For routes that hold a request (long polls): waits until `ready` holds, `ms` pass or the server
    // stops, looking every `stepMs`; returns whether `ready` held.
    bool holdUntil(int ms, const std::function<bool()>& ready, int stepMs = 50);

    // Answers with the file that `requested` (a request's decoded path) names under the data folder's
    // `folder`, or 404 when it names none there: no part of it may climb out of the folder.
    void sendFileUnder(httplib::Response& res, const QString& folder, const QString& requested) const;

    // Answers with the data folder's JSON file `relative` as it stands; false (nothing sent) when missing.
    bool sendDataJson(httplib::Response& res, const QString& relative) const;

    static void sendJson(httplib::Response& res, const QJsonDocument& doc, int status = 200);
    static void sendError(httplib::Response& res, int status, const QString& message);

private:
    Handler wrap(Handler handler);
    bool takeFault(const QString& path, Fault* fault);
    void record(const httplib::Request& req);
    // Waits up to `ms`, returning early when the server stops.
    void interruptibleWait(int ms);
    void applyBodyFault(httplib::Response& res, const Fault& fault);
    // The file under the data folder's `folder` that a request names, or empty.
    QString filePath(const QString& folder, const QString& requested) const;
    static QByteArray readCapped(const QString& path);
    static const char* contentTypeFor(const QString& path);

    QString m_dataDir;
    httplib::Server m_server;
    int m_port = -1;

    mutable std::mutex m_lock;
    QMap<QString, Fault> m_faults;
    QList<RecordedRequest> m_requests;

    std::mutex m_waitLock;
    std::condition_variable m_waitCv;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_loopEnded{false};
    std::atomic<qint64> m_streamed{0};
    std::thread m_thread;
};

} // namespace StandIn
