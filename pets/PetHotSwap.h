#pragma once

#include <QObject>
#include <QString>

class QTimer;

namespace Desktop {

class PetView;

// Silent updates of the pet's character: the new package is on disk already, and the pet takes it up
// once nothing it does depends on the loaded one.
class PetHotSwap : public QObject
{
    Q_OBJECT
public:
    // `desktop`: a companion on the desktop; a preview takes no updates.
    PetHotSwap(PetView& view, bool desktop, QObject* parent);

    void onUpdateReady(const QString& characterId, const QString& version);
    bool pending() const { return !m_pendingPet.isEmpty(); }
    // How long until the next try; -1 while none waits.
    int retryMs() const;

private:
    void apply();

    PetView& m_view;
    const bool m_desktop;
    QTimer* m_timer = nullptr;
    QString m_pendingPet;
    QString m_pendingVersion;
};

} // namespace Desktop
