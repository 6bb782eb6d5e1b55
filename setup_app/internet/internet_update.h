// The update over the Internet, from the chosen link to the offer of the downloaded image. Each
// step ends on a panel of the connection dialog or on the update page, which is the current one.
#pragma once

#include "netupdate/update_connection.h"

namespace orvo {

// Opens the connection dialog. Over a link that is still up it fetches the index at once.
void StartInternetUpdate();

// Brings the link up and fetches the index.
void StartNetworkStack(const LinkChoice& link);

void DownloadAndFlash();

// Is due when the utility is left: a PPPoE session holds the password, and the adapter.
void DropUpdateLink();

}  // namespace orvo
