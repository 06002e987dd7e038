#pragma once

#include <QVector>
#include <QWidget>

// One row of the vision test: the letter E in four orientations (0 up, 1 down, 2 left, 3 right: the
// side its arms point to), a dot under each answered letter and a triangle under the next one.
class EyeChartCanvas : public QWidget
{
public:
    explicit EyeChartCanvas(QWidget* parent = nullptr);

    void setRow(int size, const QVector<int>& directions, int position);
    void setLetterSize(int size);

    int letterSize() const { return m_size; }
    const QVector<int>& directions() const { return m_dirs; }
    int position() const { return m_pos; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size = 0;
    QVector<int> m_dirs;
    int m_pos = 0;
};
