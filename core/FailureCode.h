#pragma once

#include <QString>

namespace Core {

// The short failure code of an operation that reports it through an optional out-parameter:
// cleared on construction, set by a failing return (`return fail("save");`).
class FailureCode
{
public:
    explicit FailureCode(QString* out) : m_out(out)
    {
        if (m_out)
            m_out->clear();
    }

    bool operator()(const char* code) const
    {
        if (m_out)
            *m_out = QString::fromLatin1(code);
        return false;
    }

private:
    QString* m_out;
};

} // namespace Core
