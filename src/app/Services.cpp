#include "app/Services.h"

namespace app {

namespace {
Services& holder()
{
    static Services s;
    return s;
}
}  // namespace

Services& services()
{
    return holder();
}

void installServices(Services&& replacement)
{
    holder() = std::move(replacement);
}

}  // namespace app
