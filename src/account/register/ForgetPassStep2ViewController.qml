import QtQuick
import Kelo.Account

// Step 2 of its flow; the form is shared with the other flow.
SmsCodeStepForm {}
