#include "app/Services.h"

#include "platform/ModuleLoader.h"

namespace app {

namespace {
Services& holder()
{
    static Services s;
    return s;
}

// A module that did not load, as the dialogs service says it.
void tellMissingModule(const QString& text)
{
    if (services().dialogs)
        dialogs().message(nullptr, text, platform::Icon::Exclamation, platform::Buttons::Ok,
                          QStringLiteral("Tonequill"));
}
}  // namespace

Services& services()
{
    return holder();
}

void installServices(Services&& replacement)
{
    holder() = std::move(replacement);
    platform::setModuleNotice(&tellMissingModule);
}

}  // namespace app
