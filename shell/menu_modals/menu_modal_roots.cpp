#include "shell/menu_modals/menu_modal_roots.h"

#include "shell/input_block/block_input_engine.h"

}
