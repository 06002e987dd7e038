// The pet's comment on one diary entry and its weekly review, through the chat-completion service.
#include "tools/DiaryManager.h"

#include "core/ChatClient.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "tools/ToolsTexts.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace Core {

namespace {
const QString kUnknown = QStringLiteral("unknown");

bool readCommentObject(const QJsonObject& object, QString& comment, QString& emotion)
{
    const QString c = object.value(QStringLiteral("comment")).toString().trimmed();
    if (c.isEmpty())
        return false;
    comment = c;
    emotion = DiaryManager::normalizeEmotion(object.value(QStringLiteral("emotion")).toString());
    return true;
}

QString noContentLine(const char* what, const ChatReply& choice)
{
    return QString::fromLatin1(what) + QStringLiteral(": no content finish=") + choice.finishReason
           + QStringLiteral(" reasoningLen=") + QString::number(choice.reasoning.size());
}
} // namespace

bool DiaryManager::hasAiKey()
{
    return !ConfigManager::instance()->chatApiKey().trimmed().isEmpty();
}

void DiaryManager::requestComment(const QDate& date, const QString& time, int position)
{
    if (m_commentBusy || !hasAiKey())
        return;
    CommentJob job;
    int index = -1;
    if (date.isValid()) {
        job.exact = true;
        job.date = date.toString(Qt::ISODate);
        job.time = time;
        index = resolve(date, time, position);
    } else {
        job.date = Clock::today().toString(Qt::ISODate);
        index = indexOfDate(Clock::today());
    }
    if (index < 0)
        return;
    const QString text = m_entries.at(index).toObject().value(QStringLiteral("text")).toString();
    if (text.isEmpty())
        return;
    job.position = job.exact ? index : -1;
    m_commentBusy = true;
    ChatClient::post(this, ChatClient::requestBody(QString::fromUtf8(Texts::DiaryCommentPrompt).arg(text), 400),
                     [this, job](const QByteArray& reply) { onCommentReply(job, reply); });
}

int DiaryManager::commentTarget(const CommentJob& job) const
{
    const QDate date = QDate::fromString(job.date, Qt::ISODate);
    if (!job.exact)
        return indexOfDate(date);
    const int atPosition = resolve(date, job.time, job.position);
    if (atPosition >= 0)
        return atPosition;
    // The entry moved: it is still found when no other entry shares its minute.
    int found = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const QJsonObject entry = m_entries.at(i).toObject();
        if (entry.value(QStringLiteral("date")).toString() == job.date
            && entry.value(QStringLiteral("time")).toString() == job.time) {
            if (found >= 0)
                return -1;
            found = i;
        }
    }
    return found;
}

void DiaryManager::onCommentReply(const CommentJob& job, const QByteArray& reply)
{
    m_commentBusy = false;
    QString comment;
    QString emotion = kUnknown;
    if (!reply.isEmpty()) {
        const ChatReply choice = ChatReply::parse(reply);
        if (choice.content.isEmpty()) {
            logInfo(LogCategory::Diary, noContentLine("comment", choice));
        } else if (parseCommentJson(choice.content, comment, emotion)) {
            logInfo(LogCategory::Diary, QStringLiteral("comment: json ok finish=") + choice.finishReason);
        } else if (!choice.content.startsWith(QLatin1Char('{'))) {
            comment = choice.content;
            logInfo(LogCategory::Diary, QStringLiteral("comment: prose finish=") + choice.finishReason);
        } else {
            logInfo(LogCategory::Diary, QStringLiteral("comment: broken json len=")
                                            + QString::number(choice.content.size()) + QStringLiteral(" finish=")
                                            + choice.finishReason);
        }
    }
    reloadIfChanged();
    const int index = commentTarget(job);
    if (index < 0)
        return;
    QJsonObject entry = m_entries.at(index).toObject();
    entry.insert(QStringLiteral("comment"), comment);
    entry.insert(QStringLiteral("emotion"), emotion);
    m_entries.replace(index, entry);
    save();
    emit commentReady(emotion, comment);
    emit entryChanged();
    logInfo(LogCategory::Diary, QStringLiteral("comment ready emotion=") + emotion);
}

void DiaryManager::requestReview()
{
    ConfigManager* config = ConfigManager::instance();
    if (config->pointsBalance() < 10) {
        emit reviewFailedNoPoints();
        return;
    }
    config->spendPoints(10);
    QStringList pieces;
    for (int i = m_entries.size() - 1; i >= 0 && pieces.size() < 7; --i) {
        const QJsonObject entry = m_entries.at(i).toObject();
        const QString text = entry.value(QStringLiteral("text")).toString();
        if (!text.isEmpty())
            pieces.append(entry.value(QStringLiteral("date")).toString() + QLatin1Char('\n') + text);
    }
    if (pieces.isEmpty()) {
        // Nothing was sent, so nothing was bought.
        config->adjustPoints(10);
        logInfo(LogCategory::Diary, QStringLiteral("review: refunded"));
        emit reviewReady(QString());
        return;
    }
    const QString prompt = QString::fromUtf8(Texts::DiaryReviewPrompt).arg(pieces.join(QStringLiteral("\n\n")));
    ChatClient::post(this, ChatClient::requestBody(prompt, 500),
                     [this](const QByteArray& reply) { onReviewReply(reply); });
}

void DiaryManager::onReviewReply(const QByteArray& reply)
{
    QString text;
    if (!reply.isEmpty()) {
        const ChatReply choice = ChatReply::parse(reply);
        text = choice.content;
        if (text.isEmpty())
            logInfo(LogCategory::Diary, noContentLine("review", choice));
    }
    if (text.isEmpty()) {
        ConfigManager::instance()->adjustPoints(10);
        logInfo(LogCategory::Diary, QStringLiteral("review: refunded"));
    }
    emit reviewReady(text);
    logInfo(LogCategory::Diary, QStringLiteral("review ready len=") + QString::number(text.size()));
}

bool DiaryManager::parseCommentJson(const QString& text, QString& comment, QString& emotion)
{
    const int start = text.indexOf(QLatin1Char('{'));
    if (start < 0)
        return false;
    QString s = text.mid(start);
    const int lastBrace = s.lastIndexOf(QLatin1Char('}'));
    if (lastBrace >= 0)
        s.truncate(lastBrace + 1);
    const QString closeString = s + QLatin1String("\"}");
    const QString closeObject = s + QLatin1Char('}');
    for (const QString& candidate : {s, closeString, closeObject}) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(candidate.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && doc.isObject()
            && readCommentObject(doc.object(), comment, emotion))
            return true;
    }
    static const QRegularExpression commentPattern(QStringLiteral("\"comment\"\\s*:\\s*\"([^\"]*)"));
    static const QRegularExpression emotionPattern(QStringLiteral("\"emotion\"\\s*:\\s*\"([^\"]*)"));
    const QRegularExpressionMatch found = commentPattern.match(s);
    if (!found.hasMatch() || found.captured(1).trimmed().isEmpty())
        return false;
    comment = found.captured(1).trimmed();
    const QRegularExpressionMatch mood = emotionPattern.match(s);
    if (mood.hasMatch())
        emotion = normalizeEmotion(mood.captured(1));
    return true;
}

QString DiaryManager::normalizeEmotion(const QString& text)
{
    const QString t = text.trimmed().toLower();
    static const QStringList ids{QStringLiteral("happy"), QStringLiteral("calm"), QStringLiteral("low"),
                                 QStringLiteral("anxious")};
    if (ids.contains(t))
        return t;
    static const QList<QStringList> words{
        {QStringLiteral("开心"), QStringLiteral("高兴"), QStringLiteral("快乐"), QStringLiteral("愉快")},
        {QStringLiteral("平静"), QStringLiteral("放松"), QStringLiteral("安宁"), QStringLiteral("平和")},
        {QStringLiteral("低落"), QStringLiteral("难过"), QStringLiteral("伤心"), QStringLiteral("失落")},
        {QStringLiteral("焦虑"), QStringLiteral("紧张"), QStringLiteral("担心"), QStringLiteral("不安")}};
    for (int group = 0; group < words.size(); ++group) {
        for (const QString& word : words.at(group)) {
            if (t.contains(word))
                return ids.at(group);
        }
    }
    return kUnknown;
}

void DiaryManager::runParseSelfTest()
{
    const QList<QPair<QString, QString>> samples{
        {QStringLiteral("normal"), QStringLiteral("{\"comment\":\"今天也很努力呀\",\"emotion\":\"happy\"}")},
        {QStringLiteral("prose"), QStringLiteral("看起来你今天挺放松的。")},
        {QStringLiteral("truncated"), QStringLiteral("{\"comment\":\"无意义的字句也是心情的痕迹，我陪着你。")},
        {QStringLiteral("trunc_comma"), QStringLiteral("{\"comment\":\"安静的一天\",\"emotion\":")},
        {QStringLiteral("cn_emotion"), QStringLiteral("```json\n{\"comment\":\"慢慢来\",\"emotion\":\"平静\"}\n```")},
        {QStringLiteral("only_brace"), QStringLiteral("{\"comm")}};
    for (const auto& sample : samples) {
        QString comment;
        QString emotion = kUnknown;
        const bool ok = parseCommentJson(sample.second, comment, emotion);
        logInfo(LogCategory::SpikeDiaryParse, QStringLiteral("%1 ok=%2 emotion=%3 comment=%4")
                                                  .arg(sample.first, ok ? QStringLiteral("1") : QStringLiteral("0"),
                                                       emotion, comment));
    }
}

} // namespace Core
