#include "pets/PetHotSwap.h"

#include "core/Logger.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"

#include <QTimer>

namespace Desktop {

namespace {
constexpr int SwapRetryMs = 3000;
} // namespace

PetHotSwap::PetHotSwap(PetView& view, bool desktop, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_desktop(desktop)
{
}

int PetHotSwap::retryMs() const
{
    return m_timer && m_timer->isActive() ? m_timer->interval() : -1;
}

void PetHotSwap::onUpdateReady(const QString& characterId, const QString& version)
{
    if (!m_desktop || characterId != m_view.characterId())
        return;
    m_pendingPet = characterId;
    m_pendingVersion = version;
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &PetHotSwap::apply);
    }
    m_timer->start(0);
}

void PetHotSwap::apply()
{
    if (m_pendingPet.isEmpty())
        return;
    if (m_pendingPet != m_view.characterId()) {
        m_pendingPet.clear();
        m_pendingVersion.clear();
        return;
    }
    if (!m_view.freeForSwap()) {
        m_timer->start(SwapRetryMs);
        return;
    }
    const QString id = m_pendingPet;
    const QString version = m_pendingVersion;
    m_pendingPet.clear();
    m_pendingVersion.clear();
    logInfo(LogCategory::Widget, QStringLiteral("hot swap %1 -> v%2").arg(id, version));
    m_view.reloadUpdatedPackage();
    if (m_view.castLine(QStringLiteral("asset.updated"), true))
        m_view.showNote(QString::fromUtf8(Texts::PetHotSwapped));
}

} // namespace Desktop
