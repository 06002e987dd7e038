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
    Platform::Registry::removeKey(root, QStringLiteral("Software\\Classes\\exefile\\shell\\MossBelAddApp"));
    Platform::writeOpenWithEntry(program, verb);
}
