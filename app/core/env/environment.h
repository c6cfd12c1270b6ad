#pragma once

#include <QString>
#include <memory>

namespace zara {

class BaseModules;

// One environment the program can run in: its name and its module registry.
class Environment
{
public:
    Environment(QString name, std::shared_ptr<BaseModules> modules)
        : m_name(std::move(name))
        , m_modules(std::move(modules))
    {
    }
    virtual ~Environment() = default;

    const QString &name() const { return m_name; }
    BaseModules &modules() const { return *m_modules; }

private:
    QString m_name;
    std::shared_ptr<BaseModules> m_modules;
};

} // namespace zara
