"""How the outside checker spells the rows of calls_anything.py: the (anything) calls take the other
call in brackets on the same line. coverage.py adds these to its SPELLING."""
SPELLING = {
    781: 'clover and [square thru 2]', 782: 'clover and [pass in]', 783: 'clover and [partner tag]',
    784: 'clover and [pass the ocean]', 787: 'cross clover and [square thru 2]',
    788: 'cross clover and [pass in]', 789: 'cross clover and [partner tag]',
    791: '[swing thru] and cross', 792: '[trade] and cross', 793: '[pass thru] and cross',
    794: '[scoot back] and cross', 881: 'explode and [square thru 2]', 882: 'explode and [touch 1/4]',
    883: 'explode and [pass thru]', 886: 'transfer and [hinge]', 887: 'transfer and [partner tag]',
}
