/*
 * Keeps the installed Services in one function-local static; installServices replaces all of them
 * at once and sends the module loader's notices to tellMissingModule with no parent window.
 */
#include "app/Services.h"

#include "platform/ModuleLoader.h"

namespace app {

namespace {
Services& holder()
{
    static Services s;
    return s;
}

}  // namespace

void tellMissingModule(const QString& text, QWidget* parent)
{
    // dialogs() dereferences this pointer, so with no dialogs service installed the notice is
    // dropped.
    if (services().dialogs)
        dialogs().message(parent, text, platform::Icon::Exclamation, platform::Buttons::Ok,
                          QStringLiteral("Tonequill"));
}

Services& services()
{
    return holder();
}

void installServices(Services&& replacement)
{
    holder() = std::move(replacement);
    platform::setModuleNotice([](const QString& text) { tellMissingModule(text, nullptr); });
}

}  // namespace app
