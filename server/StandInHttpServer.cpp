#include "server/StandInHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <chrono>

namespace StandIn {

namespace {
constexpr int kRecordedCap = 200;
constexpr qint64 kDataFileCap = 64 * 1024 * 1024;

// A thread per connection, up to a limit: a handful of idle or slow connections cannot hold every
// worker of a small pool while other requests wait. Past the limit, accepting waits for a free one.
class ConnectionThreads final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_free.wait(lock, [this] { return m_active < HttpServer::kMaxConnections; });
        ++m_active;
        std::thread([this, fn = std::move(fn)] {
            fn();
            const std::lock_guard<std::mutex> guard(m_lock);
            --m_active;
            m_free.notify_all();
        }).detach();
    }

    // The server's loop has ended: wait for every connection, so none outlives the server.
    void shutdown() override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_free.wait(lock, [this] { return m_active == 0; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_free;
    int m_active = 0;
};
} // namespace

HttpServer::HttpServer(const QString& dataDir)
    : m_dataDir(QDir(dataDir).absolutePath())
{
    m_server.new_task_queue = [] { return new ConnectionThreads; };
    m_server.set_payload_max_length(kMaxPayloadBytes);
    // Idle and half-sent requests give their worker back soon; httplib itself caps the request
    // line and each header line at 8 KiB.
    m_server.set_read_timeout(kReadTimeoutSeconds, 0);
    m_server.set_keep_alive_timeout(kReadTimeoutSeconds);
    m_server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.headers.size() <= kMaxHeaderCount)
            return httplib::Server::HandlerResponse::Unhandled;
        sendError(res, 431, QStringLiteral("too many header fields"));
        return httplib::Server::HandlerResponse::Handled;
    });
    // Plain files of the data folder's "files" sub-folder (pictures, packages, packs), through the
    // same wrapper as every route so faults apply to downloads too.
    get("/files/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        sendFileUnder(res, QStringLiteral("files"), QString::fromStdString(req.matches[1].str()));
    });
}

bool HttpServer::sendDataJson(httplib::Response& res, const QString& relative) const
{
    const QByteArray file = dataFile(relative);
    if (file.isNull())
        return false;
    res.set_content(file.constData(), size_t(file.size()), "application/json");
    return true;
}

void HttpServer::sendFileUnder(httplib::Response& res, const QString& folder, const QString& requested) const
{
    const QString path = filePath(folder, requested);
    const QByteArray body = path.isEmpty() ? QByteArray() : readCapped(path);
    if (path.isEmpty() || body.isNull()) {
        sendError(res, 404, QStringLiteral("no such file"));
        return;
    }
    res.set_content(body.constData(), size_t(body.size()), contentTypeFor(path));
}

HttpServer::~HttpServer()
{
    stop();
}

void HttpServer::get(const std::string& pattern, Handler handler)
{
    m_server.Get(pattern, wrap(std::move(handler)));
}

void HttpServer::post(const std::string& pattern, Handler handler)
{
    m_server.Post(pattern, wrap(std::move(handler)));
}

void HttpServer::put(const std::string& pattern, Handler handler)
{
    m_server.Put(pattern, wrap(std::move(handler)));
}

void HttpServer::del(const std::string& pattern, Handler handler)
{
    m_server.Delete(pattern, wrap(std::move(handler)));
}

int HttpServer::start(const QString& host, int port)
{
    const std::string h = host.toStdString();
    if (port == 0) {
        m_port = m_server.bind_to_any_port(h);
    } else {
        m_port = m_server.bind_to_port(h, port) ? port : -1;
    }
    if (m_port < 0)
        return -1;
    m_stopping = false;
    m_loopEnded = false;
    m_thread = std::thread([this] {
        m_server.listen_after_bind();
        m_loopEnded = true;
    });
    // httplib ignores a stop that comes before its accept loop runs, so return only once it does.
    while (!m_server.is_running() && !m_loopEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void HttpServer::stop()
{
    m_stopping = true;
    m_waitCv.notify_all();
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

void HttpServer::setFault(const QString& pathPrefix, const Fault& fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.insert(pathPrefix, fault);
}

void HttpServer::clearFaults()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults.clear();
}

QList<RecordedRequest> HttpServer::requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

void HttpServer::clearRequests()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.clear();
}

QByteArray HttpServer::dataFile(const QString& relative) const
{
    return readCapped(m_dataDir + QLatin1Char('/') + relative);
}

QByteArray HttpServer::readCapped(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = file.read(kDataFileCap);
    if (data.isNull())
        data = QByteArray("");   // an empty file is still a file
    return data;
}

QString HttpServer::filePath(const QString& folder, const QString& requested) const
{
    // The request's path is decoded already: refuse anything that could climb out of the folder.
    const QStringList parts = requested.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char('\\')))
            return {};
    }
    const QString root = QFileInfo(m_dataDir + QLatin1Char('/') + folder).canonicalFilePath();
    const QFileInfo target(m_dataDir + QLatin1Char('/') + folder + QLatin1Char('/') + requested);
    const QString canonical = target.canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) || !target.isFile())
        return {};
    return canonical;
}

const char* HttpServer::contentTypeFor(const QString& path)
{
    static const QMap<QString, const char*> types{
        {QStringLiteral("json"), "application/json"}, {QStringLiteral("png"), "image/png"},
        {QStringLiteral("jpg"), "image/jpeg"},        {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("gif"), "image/gif"},         {QStringLiteral("webp"), "image/webp"},
        {QStringLiteral("zip"), "application/zip"},   {QStringLiteral("txt"), "text/plain; charset=utf-8"},
        {QStringLiteral("wav"), "audio/wav"},         {QStringLiteral("mp3"), "audio/mpeg"}};
    return types.value(QFileInfo(path).suffix().toLower(), "application/octet-stream");
}

QJsonDocument HttpServer::dataJson(const QString& relative) const
{
    return QJsonDocument::fromJson(dataFile(relative));
}

void HttpServer::sendJson(httplib::Response& res, const QJsonDocument& doc, int status)
{
    res.status = status;
    const QByteArray body = doc.toJson(QJsonDocument::Compact);
    res.set_content(body.constData(), size_t(body.size()), "application/json");
}

void HttpServer::sendError(httplib::Response& res, int status, const QString& message)
{
    sendJson(res, QJsonDocument(QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("message"), message}}}}),
             status);
}

Handler HttpServer::wrap(Handler handler)
{
    return [this, handler](const httplib::Request& req, httplib::Response& res) {
        record(req);
        Fault fault;
        const bool faulty = takeFault(QString::fromStdString(req.path), &fault);
        if (faulty && fault.delayMs > 0)
            interruptibleWait(fault.delayMs);
        if (faulty && fault.status > 0) {
            sendError(res, fault.status, QStringLiteral("injected fault"));
        } else if (faulty && !fault.garbage.isEmpty()) {
            res.status = 200;
            res.set_content(fault.garbage.toStdString(), "application/json");
        } else {
            handler(req, res);
        }
        if (faulty)
            applyBodyFault(res, fault);
    };
}

bool HttpServer::takeFault(const QString& path, Fault* fault)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto best = m_faults.end();
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (path.startsWith(it.key()) && (best == m_faults.end() || it.key().size() > best.key().size()))
            best = it;
    }
    if (best == m_faults.end())
        return false;
    *fault = best.value();
    if (best->times > 0 && --best->times == 0)
        m_faults.erase(best);
    return true;
}

void HttpServer::record(const httplib::Request& req)
{
    RecordedRequest r;
    r.method = QString::fromStdString(req.method);
    r.path = QString::fromStdString(req.path);
    for (const auto& h : req.headers)
        r.headers.insert(QString::fromStdString(h.first).toLower(), QString::fromStdString(h.second));
    for (const auto& p : req.params)
        r.query.insert(QString::fromStdString(p.first), QString::fromStdString(p.second));
    r.bodySize = qint64(req.body.size());
    r.body = QByteArray(req.body.data(), int(qMin<size_t>(req.body.size(), kRecordedBodyBytes)));
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.append(r);
    while (m_requests.size() > kRecordedCap)
        m_requests.removeFirst();
}

void HttpServer::interruptibleWait(int ms)
{
    std::unique_lock<std::mutex> lock(m_waitLock);
    m_waitCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping.load(); });
}

bool HttpServer::holdUntil(int ms, const std::function<bool()>& ready, int stepMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!ready()) {
        const auto now = std::chrono::steady_clock::now();
        if (m_stopping || now >= deadline)
            return false;
        std::unique_lock<std::mutex> lock(m_waitLock);
        m_waitCv.wait_for(lock, std::min<std::chrono::steady_clock::duration>(deadline - now,
                                                                             std::chrono::milliseconds(stepMs)),
                          [this] { return m_stopping.load(); });
    }
    return true;
}

void HttpServer::applyBodyFault(httplib::Response& res, const Fault& fault)
{
    if (fault.oversizeBytes > qint64(res.body.size()))
        res.body.append(size_t(fault.oversizeBytes) - res.body.size(), ' ');
    if (!fault.truncate && !fault.endless)
        return;
    // Both send the body through a provider, so it leaves the response.
    auto body = std::make_shared<std::string>(std::move(res.body));
    res.body.clear();
    std::string type = res.get_header_value("Content-Type");
    res.headers.erase("Content-Type");
    if (type.empty())
        type = "application/octet-stream";
    if (fault.truncate) {
        res.set_content_provider(body->size(), type, [body](size_t offset, size_t, httplib::DataSink& sink) {
            const size_t half = body->size() / 2;
            if (offset < half)
                sink.write(body->data() + offset, half - offset);
            return offset < half;   // false closes the connection mid-body
        });
        return;
    }
    res.set_chunked_content_provider(type, [this, body](size_t offset, httplib::DataSink& sink) {
        static const std::string blanks(64 * 1024, ' ');
        if (m_stopping)
            return false;
        const bool head = offset < body->size();
        const char* data = head ? body->data() + offset : blanks.data();
        const size_t size = head ? body->size() - offset : blanks.size();
        if (!sink.write(data, size))
            return false;
        m_streamed += qint64(size);
        return true;
    });
}

} // namespace StandIn
