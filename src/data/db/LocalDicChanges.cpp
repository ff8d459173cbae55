#include "LocalDicChanges.h"

LocalDicChanges *LocalDicChanges::instance()
{
    static LocalDicChanges *changes = new LocalDicChanges; // lives as long as the process
    return changes;
}
