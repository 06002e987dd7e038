#pragma once

#include <QRect>

#include <functional>

class QListView;

namespace Test {

// A click on one part of row `row` of `list` as the user makes it: the list's window shown, the row
// scrolled into sight, pressed and released where `partOf` puts the part in the row's rectangle;
// then the reactions queued by the click are delivered. Fails the test when the part is off screen
// or the click reaches no part.
void clickListRow(QListView* list, int row, const std::function<QRect(const QRect&)>& partOf);

} // namespace Test
