import QtQuick
import Kelo.Account

// Step 1 of its flow; the form is shared with the other flow.
SmsPhoneStepForm {}
