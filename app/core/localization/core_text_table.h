#pragma once

#include <QString>

namespace zara {

// The core package's text table; like the shell's, it tells only which language is active.
class CoreTextTable
{
public:
    virtual ~CoreTextTable();
    virtual bool isVietnamese() const = 0;
};

class CoreTextTableVi final : public CoreTextTable
{
public:
    bool isVietnamese() const override { return true; }
};

class CoreTextTableEn final : public CoreTextTable
{
public:
    bool isVietnamese() const override { return false; }
};

} // namespace zara
