#include "app/ShellVerbs.h"

#include "core/Texts.h"
#include "platform/OpenWithEntry.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>

QString shellVerbCommand(const QString& program)
{
    return QLatin1Char('"') + program + QStringLiteral("\" --add-app \"%1\"");
}

void setRegistryDefaultValue(const QString& root, const QString& subKey, const QString& text)
{
    // Every start passes here, a second start of a running profile too: it must not rewrite the file.
    const QVariant stored = Platform::Registry::value(root, subKey, QString());
    if (!stored.isValid() || stored.toString() != text)
        Platform::Registry::setValue(root, subKey, QString(), text);
}

void registerShellVerbs()
{
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    if (program.isEmpty())
        return;
    const QString command = shellVerbCommand(program);
    const QString verb = QString::fromUtf8(Texts::AddToPetsVerb);
    const QString root = QString::fromLatin1(Platform::Registry::CurrentUser);
    setRegistryDefaultValue(root, QStringLiteral("Software\\Classes\\*\\shell\\MossBelAddApp"), verb);
    setRegistryDefaultValue(root, QStringLiteral("Software\\Classes\\*\\shell\\MossBelAddApp\\command"), command);
    setRegistryDefaultValue(root, QStringLiteral("Software\\Classes\\Directory\\shell\\MossBelAddApp"), verb);
    setRegistryDefaultValue(root, QStringLiteral("Software\\Classes\\Directory\\shell\\MossBelAddApp\\command"),
                            command);
    const QString oldVerb = QStringLiteral("Software\\Classes\\exefile\\shell\\MossBelAddApp");
    if (Platform::Registry::contains(root, oldVerb, QString())
        || Platform::Registry::contains(root, oldVerb + QStringLiteral("\\command"), QString()))
        Platform::Registry::removeKey(root, oldVerb);
    Platform::writeOpenWithEntry(program, verb);
}
