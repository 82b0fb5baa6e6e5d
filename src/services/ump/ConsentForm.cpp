/*
 * Passes a form's request to be shown on to UMP::service().
 */
#include "services/ump/ConsentForm.h"

#include "services/ump/UMP.h"

namespace ump {

void ConsentForm::show() const { UMP::service()._show(); }

}  // namespace ump
