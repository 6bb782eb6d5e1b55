// The board's part in entering setup, saving, and the reset afterwards.
#pragma once

namespace orvo {

void NotifyOsBootManagerProtocol();

// Each keeps a copy of the processor's settings as they are at entry, if that model is fitted.
void LoadCpuSetupVariableModel00h();
void LoadCpuSetupVariableModel10h();

// Has the next save work out the compatibility support module's state from what the user asked for.
void RegisterCsmSetupSync();

void IncrementSetupUpdateCount();

void ClearCmosFlagOnReset();

}  // namespace orvo
