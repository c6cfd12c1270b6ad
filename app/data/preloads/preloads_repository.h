#pragma once

#include "data/envelopes/base_list_response.h"
#include "data/models/daily_tasks.h"
#include "data/models/dashboard_summary.h"
#include "data/models/dnd.h"
#include "data/models/mqtt_model.h"
#include "data/models/preset.h"
#include "data/models/setting.h"
#include "data/models/sip_account.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

// What the application core loads once a session exists, and the call-setting changes the user
// makes. Every failure arrives as an application error (NoConnectionException, NetworkException
// or UnknownException).
class PreloadsRepository
{
public:
    virtual ~PreloadsRepository() = default;

    virtual QCoro::Task<MqttModel> getConfigMqtt() = 0;
    // The task chart of the day of `date` (only the day is sent).
    virtual QCoro::Task<DailyTasks> getDailyTasks(QDateTime date) = 0;
    virtual QCoro::Task<DashboardSummary> getDashboardSummary() = 0;
    // The updated setting as the server answers it.
    virtual QCoro::Task<Setting> updateForwardCallStatus(bool failOverGsm, QString failOverNumber,
                                                         QString forwardAll,
                                                         QString forwardNoAnswer) = 0;
    // The new do-not-disturb state as the server answers it.
    virtual QCoro::Task<DnD> updateDnDStatus(bool enable) = 0;
    // The envelope as received; its data may be absent.
    virtual QCoro::Task<BaseListResponse<Preset>> getPresets() = 0;
    // None when the server has no setting for the user.
    virtual QCoro::Task<std::optional<Setting>> getCallSetting() = 0;
    // Registers this computer's push-messaging token for the signed-in user.
    virtual QCoro::Task<> registerToken() = 0;
    // None when the server answers without a body.
    virtual QCoro::Task<std::optional<SipAccount>> getSipAccount() = 0;
};

} // namespace zara
