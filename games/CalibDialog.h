#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QSlider;

// Two vertical marks one card width apart; the user lines a bank card's edges up with them.
class CalibRuler : public QWidget
{
public:
    explicit CalibRuler(QWidget* parent = nullptr);

    void setCardPx(int px);
    int cardPx() const { return m_cardPx; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_cardPx = 300;
};

// Calibrating the screen against an ID-1 card (85.6 mm wide): a slider moves the ruler's marks
// apart until the card fits between them; the slider's pixels over 85.6 are the pixels per mm.
class CalibDialog : public QDialog
{
public:
    static constexpr double CardWidthMm = 85.6;
    static constexpr int MinCardPx = 150;
    static constexpr int MaxCardPx = 700;

    CalibDialog(int initialCardPx, QWidget* parent = nullptr);

    double pxPerMm() const;
    void updateInfo(int value);

    CalibRuler* ruler() const { return m_ruler; }
    QSlider* slider() const { return m_slider; }
    QLabel* infoLabel() const { return m_info; }

private:
    CalibRuler* m_ruler = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_info = nullptr;
};
