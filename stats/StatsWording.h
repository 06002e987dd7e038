#pragma once

#include <QString>

// The words the statistics pages and their posters put to figures: key names, weekday names, the
// remark on the most pressed key and this week against the last.

// The name of a key in the ranking: letters, digits and a few named keys, else "Key".
QString keyName(int virtualKey);
// "周一" to "周日" for 1 to 7; empty otherwise.
QString weekdayName(int dayOfWeek);
// The remark on the most pressed key.
QString topKeyRemark(int virtualKey);
// "▲ 12%" / "▼ 25%": this week against last week, truncated toward zero; empty when last week is 0.
QString weekChangeText(qint64 thisWeek, qint64 lastWeek);
// "较上周 ▲ 0%" and the like; the first-week text when last week had nothing.
QString weekCompareText(qint64 thisWeek, qint64 lastWeek);
