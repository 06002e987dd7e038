#include "tools/DiaryPage.h"

#include "core/ConfigManager.h"
#include "tools/DiaryBackground.h"
#include "tools/FlowLayout.h"
#include "tools/LinePaperEdit.h"
#include "tools/ToolsTexts.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
using Texts::text;

const char SkinIdProperty[] = "skinId";

bool isLockedPaper(const DiaryBackground& paper)
{
    return paper.price > 0 && !Core::ConfigManager::instance()->ownsDiaryBackground(paper.id);
}
} // namespace

void DiaryPage::applyDiarySkin(const QString& id)
{
    m_diarySkinId = id == QLatin1String("bg_classic") ? QString() : id;
    Core::ConfigManager::instance()->write(Core::Keys::currentDiaryBackground, m_diarySkinId);
    if (m_diaryEditor)
        m_diaryEditor->applyBackground(findDiaryBackground(m_diarySkinId));
    rebuildDiarySkinPicker();
}

void DiaryPage::rebuildDiarySkinPicker()
{
    if (!m_diarySkinPicker)
        return;
    if (QLayout* old = m_diarySkinPicker->layout()) {
        while (QLayoutItem* item = old->takeAt(0)) {
            if (QWidget* widget = item->widget())
                widget->deleteLater();
            delete item;
        }
        delete old;
    }
    // Six names do not stand whole in one row at the window's own size: the cards wrap.
    auto* row = new FlowLayout(m_diarySkinPicker, 6);
    row->setContentsMargins(0, 0, 0, 0);
    const QString current = findDiaryBackground(m_diarySkinId).id;
    for (const DiaryBackground& paper : diaryBackgrounds()) {
        auto* card = new QPushButton(m_diarySkinPicker);
        // The current card is disabled; its swatch keeps the paper's colours all the same.
        const QPixmap swatch = makeDiarySkinSwatch(paper, 40, 30);
        QIcon icon(swatch);
        icon.addPixmap(swatch, QIcon::Disabled);
        card->setIcon(icon);
        card->setIconSize(QSize(40, 30));
        card->setCursor(Qt::PointingHandCursor);
        if (paper.id == current)
            card->setText(text(Texts::DiaryPaperCurrent) + paper.name);
        else if (isLockedPaper(paper))
            card->setText(text(Texts::DiaryPaperLocked) + paper.name);
        else
            card->setText(paper.name);
        card->setToolTip(paper.price == 0 ? paper.name
                                          : text(Texts::DiaryPaperPriceTip).arg(paper.name).arg(paper.price));
        card->setEnabled(paper.id != current);
        card->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid #ddd; color: #666; border-radius: 6px; padding: 2px 8px;"
            " font-size: 11px; background: #fff; }"
            "QPushButton:hover { border-color: #ff8c42; color: #ff8c42; }"
            "QPushButton:disabled { color: #d18f4c; border-color: #f0c9a0; background: #fdf3e7; }"));
        card->setProperty(SkinIdProperty, paper.id);
        connect(card, &QPushButton::clicked, this, &DiaryPage::onDiarySkinClicked);
        row->addWidget(card);
    }
}

void DiaryPage::onDiarySkinClicked()
{
    auto* card = qobject_cast<QPushButton*>(sender());
    if (!card)
        return;
    chooseDiaryBackground(findDiaryBackground(card->property(SkinIdProperty).toString()));
}

void DiaryPage::chooseDiaryBackground(const DiaryBackground& paper)
{
    if (!isLockedPaper(paper)) {
        applyDiarySkin(paper.id);
        return;
    }
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int balance = config->pointsBalance();
    const QString title = text(Texts::DiaryPaperUnlockTitle);
    if (balance < paper.price) {
        QMessageBox::information(this, title, text(Texts::DiaryPaperShortfall).arg(paper.price - balance).arg(paper.name));
        return;
    }
    QMessageBox ask(QMessageBox::Question, title,
                    text(Texts::DiaryPaperUnlockQuestion).arg(paper.price).arg(paper.name).arg(balance),
                    QMessageBox::Yes | QMessageBox::Cancel, this);
    ask.button(QMessageBox::Yes)->setText(text(Texts::DiaryPaperUnlock));
    ask.button(QMessageBox::Cancel)->setText(text(Texts::DiaryCancel));
    if (ask.exec() != QMessageBox::Yes)
        return;
    if (!config->spendPoints(paper.price)) {
        QMessageBox::information(
            this, title, text(Texts::DiaryPaperShortfall).arg(paper.price - config->pointsBalance()).arg(paper.name));
        return;
    }
    config->addOwnedDiaryBackground(paper.id);
    applyDiarySkin(paper.id);
}
