// The device's accelerometer. This system has none: the shared accelerometer keeps the delegate
// it is given (a layer takes and gives back the role) and never reports a reading.
#pragma once

namespace platform {

// One reading, in g along the device's axes.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void accelerometerDidAccelerate(const Acceleration&) {}
};

class Accelerometer {
public:
    static Accelerometer& sharedAccelerometer()
    {
        static Accelerometer accelerometer;
        return accelerometer;
    }

    // Not retained.
    AccelerometerDelegate* delegate() const { return delegate_; }
    void setDelegate(AccelerometerDelegate* delegate) { delegate_ = delegate; }

private:
    AccelerometerDelegate* delegate_ = nullptr;
};

}  // namespace platform
