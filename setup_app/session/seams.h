// What the layers below need of the graphical setup.
#pragma once

#include "board/seams/service_dialogs.h"
#include "forms/seams/graphical_front_end.h"
#include "toolkit/application/gui_host.h"

namespace orvo {

// The core's way in. For the driver's main.
void ConnectGraphicalSetup();

// The others, which are connected only while a setup runs.
class GuiSeams {
 public:
  GuiSeams();

 private:
  Seam<GraphicalFrontEnd>::Connection front_end_;
  Seam<GuiHost>::Connection host_;
  Seam<ServiceDialogs>::Connection service_dialogs_;
};

}  // namespace orvo
