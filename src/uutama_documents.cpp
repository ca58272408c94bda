// The document commands, the password prompt and the author box's Save live here.
#include "uutama.h"

void Tfutama::sbNewClick() {}

void Tfutama::sbOpenClick() {}

void Tfutama::pLRClick() {}

void Tfutama::sbSaveClick() {}

void Tfutama::sbSAClick() {}

void Tfutama::InputBoxSetPasswordChar() {}

void Tfutama::bbASClick() {}
