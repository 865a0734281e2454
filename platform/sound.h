// Sound handles.
#pragma once

int SetSoundLoadMode(int mode);
// A new handle, -1 when the file cannot be loaded.
int LoadSoundFile(const char* path, int bufferCount, int unused);
int SetSoundVolume(int volume, int handle);
// playType 1 once, 3 looped; always from the beginning.
int PlaySoundHandle(int handle, int playType, int fromStart);
int IsSoundPlaying(int handle);
int StopSound(int handle);
int DeleteSound(int handle, int flag);
int DeleteAllSounds(int flag);
