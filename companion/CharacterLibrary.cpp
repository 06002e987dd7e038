#include "companion/CharacterLibrary.h"

#include "companion/Character.h"
#include "companion/CompanionTexts.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "core/VisibleRect.h"

#include <QPixmap>

namespace Core {

namespace {
struct BuiltIn
{
    const char* id;
    const char* name;
    int kind;
};

const BuiltIn kBuiltIns[] = {
    {"corgi", Texts::CharacterCorgi, 0},
    {"cat", Texts::CharacterCat, 1},
    {"red_panda", Texts::CharacterRedPanda, 1},
    {"rabbit", Texts::CharacterRabbit, 2},
    {"hamster", Texts::CharacterHamster, 2},
    {"fox", Texts::CharacterFox, 2},
    {"cactus", Texts::CharacterCactus, 5},
    {"flaming_katy", Texts::CharacterFlamingKaty, 5},
    {"phalaenopsis", Texts::CharacterPhalaenopsis, 5},
    {"flamingo_flower", Texts::CharacterFlamingoFlower, 5},
    {"mexican_snowball", Texts::CharacterMexicanSnowball, 5},
    {"anime_girl", Texts::CharacterAnimeGirl, 3},
    {"swordsman", Texts::CharacterSwordsman, 3},
    {"limited_santa", Texts::CharacterLimitedSanta, 4},
};

constexpr int kInstalledKind = 4;
} // namespace

CharacterLibrary* CharacterLibrary::instance()
{
    return Core::Singleton<CharacterLibrary>::lasting();
}

CharacterLibrary::CharacterLibrary() = default;

Desktop::Character* CharacterLibrary::addCharacter(const QString& id, const QString& name, int kind)
{
    Desktop::Character*& character = m_records[id];
    if (!character) {
        character = new Desktop::Character(this);
        character->setId(id);
    }
    character->setName(name);
    character->setKind(kind);
    m_roster.append(character);
    return character;
}

void CharacterLibrary::setRosterForTests(const QStringList& ids)
{
    m_roster.clear();
    for (const QString& id : ids) {
        const Desktop::Character* known = m_records.value(id);
        addCharacter(id, known ? known->name() : id, known ? known->kind() : 0);
    }
}

void CharacterLibrary::load()
{
    m_roster.clear();
    m_merged = false;
    for (const BuiltIn& row : kBuiltIns) {
        Desktop::Character* character =
            addCharacter(QString::fromLatin1(row.id), QString::fromUtf8(row.name), row.kind);
        if (character->id() == QLatin1String("corgi")) {
            // A missing resource leaves the dog without a still picture; the roster is built all the same.
            const QImage still = trimTransparentBorder(clearNearWhite(QImage(QStringLiteral(":/characters/corgi.png"))));
            character->setPixmap(QPixmap::fromImage(still));
        }
    }
    mergeDownloaded();
    emit charactersLoaded();
}

void CharacterLibrary::mergeDownloaded()
{
    if (m_merged)
        return;
    ConfigManager* config = ConfigManager::instance();
    for (const QString& id : config->downloadedCharacterIds()) {
        if (character(id))
            continue;
        const QString name = config->downloadedCharacterName(id);
        addCharacter(id, name.isEmpty() ? id : name, kInstalledKind);
    }
    m_merged = true;
}

Desktop::Character* CharacterLibrary::character(const QString& id) const
{
    for (Desktop::Character* c : m_roster) {
        if (c->id() == id)
            return c;
    }
    return nullptr;
}

QStringList CharacterLibrary::availableThemes()
{
    return {QStringLiteral("cute"), QStringLiteral("anime"), QStringLiteral("wuxia")};
}

void CharacterLibrary::setTheme(const QString& theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    emit themeChanged(theme);
}

QImage CharacterLibrary::clearNearWhite(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(line[x]) >= 249 && qGreen(line[x]) >= 249 && qBlue(line[x]) >= 249)
                line[x] = 0;
        }
    }
    return image;
}

QImage CharacterLibrary::trimTransparentBorder(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // A picture without ink is taken whole; a box of one line is no trim.
    const QRect ink = visibleRect(image, image.rect(), 0);
    const QRect box = ink.isEmpty() ? image.rect() : ink;
    if (box.width() > 1 && box.height() > 1)
        return image.copy(box);
    return picture;
}

} // namespace Core
