/*
 * Gives the abstract presenter's virtual destructor its one out-of-line definition.
 */
#include "Platform/Notifications/NotificationPresenter.h"

namespace Platform::Notifications {

NotificationPresenter::~NotificationPresenter() = default;

} // namespace Platform::Notifications
