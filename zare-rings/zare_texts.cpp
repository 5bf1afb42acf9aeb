// The texts in which the two editions differ. Row 12 ends in the up and
// down arrow characters of code page 437, for the arrow keys.
#include "zare-rings/zare_rings.h"

namespace zare_rings {

// The English edition, pemilo.
const ZareTexts kEnglishTexts = {
    {
        "     -> this Info and reset.................       ESC",
        "     -> number of worm rings................    <- & ->",
        "     -> size of worm rings..................     "
        "\x18 & \x19",
        "     -> distance between worm rings.........   '1' & '3'",
        "     -> size of worm head...................   '2' & '5'",
        "     -> speed of worm.......................   '*' & '/'",
        "     -> 'flexibility' of worm...............   '+' & '-'",
        "     -> change colour of worm rings & head..   '0' & '.'",
        "     -> cycle worm colours..................   'i' (toggle)",
        "     -> show/hide worm trail................   'o' (toggle)",
        "     -> erase/leave worm rings..............   'p' (toggle)",
        "     -> new screen..........................       SPACE",
        "     -> STOP................................       ENTER",
    },
    " -> Push a key ...",
};

// The Dutch edition, pemilo-nl.
const ZareTexts kDutchTexts = {
    {
        "     -> deze INFO en reset..................       ESC",
        "     -> aantal wormringen...................    <- & ->",
        "     -> grootte wormringen..................     "
        "\x18 & \x19",
        "     -> afstand tussen wormringen...........   '1' & '3'",
        "     -> grootte wormkop.....................   '2' & '5'",
        "     -> snelheid worm.......................   '*' & '/'",
        "     -> wendbaarheid worm...................   '+' & '-'",
        "     -> andere kleur wormringen & -kop......   '0' & '.'",
        "     -> cyclen wormkleur of niet............   'i' (toggle)",
        "     -> wormpad tonen of niet...............   'o' (toggle)",
        "     -> wormringen wissen of niet...........   'p' (toggle)",
        "     -> nieuw scherm........................       SPACE",
        "     -> STOP................................       ENTER",
    },
    " -> Druk een toets ...",
};

}  // namespace zare_rings
