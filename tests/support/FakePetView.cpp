#include "tests/support/FakePetView.h"

namespace Test {

FakePetView::FakePetView()
{
    window.setGeometry(100, 200, 200, 200);
}

void FakePetView::play(Desktop::PetAction action, int variantHint)
{
    current = action;
    played.append({action, variantHint});
}

int FakePetView::needLevel(const QString& key, int fallback) const
{
    ++levelReads;
    return levels.value(key, fallback);
}

bool FakePetView::runTo(const QPoint& centre)
{
    if (!acceptsRuns)
        return false;
    runs.append(centre);
    return true;
}

void FakePetView::reloadCharacter()
{
    ++reloads;
    if (onReload)
        onReload();
}

} // namespace Test
