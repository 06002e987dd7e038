#pragma once

#include <QByteArray>
#include <QtGlobal>

// One blocking chat-completion POST through the outside program curl, for worker threads: the
// request and answer pass through files of the private per-user temporary folder, and the endpoint
// and key reach curl on its standard input, never on its command line. Touches no Qt object
// beyond its own locals, so callers run it on a detached thread and post the answer back.
class CurlChatTransport
{
public:
    static constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;
    // curl refuses an answer announced larger than this; one that grows past kMaxAnswerBytes while it
    // arrives ends curl, so the answer file never holds much more than the cap.
    static constexpr qint64 kMaxFileBytes = 2 * kMaxAnswerBytes;
    static constexpr int kWaitMs = 40'000;

    // The raw answer (cut at kMaxAnswerBytes), or a null array when there is none: curl missing or
    // failing (an answer announced over kMaxFileBytes among them), an empty answer, or an endpoint or
    // key that cannot be passed safely.
    static QByteArray post(const QByteArray& endpoint, const QByteArray& apiKey, const QByteArray& body);

    // The chat debug file, private to the user; past kMaxDebugLogBytes it becomes debugLogPath() + ".1"
    // (one old file kept). Every writer appends through appendDebugLog, from any thread.
    static constexpr qint64 kMaxDebugLogBytes = 1024 * 1024;
    static QString debugLogPath();
    static void appendDebugLog(const QByteArray& data);
};
