#pragma once

#include <QString>

// True when the dotted version a is lower than b; missing or non-numeric parts count as 0.
bool compareVersions(const QString& a, const QString& b);
