#pragma once

#include "data/models/mqtt_data.h"
#include "data/record/record.h"

namespace zara {

// The backend's MQTT configuration, read from the whole answer body without an envelope.
struct MqttModel
{
    bool success = false;
    MqttData data;

    static constexpr auto fields()
    {
        return recordTable("MqttModel", ZARA_FIELD(MqttModel, success, "success"),
                           ZARA_FIELD(MqttModel, data, "data"));
    }
};

} // namespace zara
