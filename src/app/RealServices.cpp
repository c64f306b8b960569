#include "app/Services.h"

namespace app {

Services realServices()
{
    return Services{};
}

}  // namespace app
