# The 1hpv example: inhibitor, pocket, crystal waters and tarnu's sites.
# Run in the example's folder: pymol -cq render_1hpv.py -- OUT.png
from pymol import cmd
import sys
out = sys.argv[-1]
cmd.load("receptor.pdb", "receptor")
cmd.load("ligand.pdb", "inhibitor")
cmd.load("waters.pdb", "crystal")
cmd.load("tarnu.pdb", "sites")
cmd.hide("everything")
cmd.select("pocket", "byres (receptor within 5 of inhibitor)")
cmd.show("sticks", "inhibitor")
cmd.show("lines", "pocket")
cmd.color("grey70", "pocket and elem C")
cmd.color("yellow", "inhibitor and elem C")
cmd.select("crystal_near", "crystal within 4 of inhibitor")
cmd.select("sites_near", "sites within 4 of inhibitor")
cmd.show("spheres", "crystal_near or sites_near")
cmd.set("sphere_scale", 0.35, "crystal_near")
cmd.set("sphere_scale", 0.22, "sites_near")
cmd.color("red", "crystal_near")
cmd.color("marine", "sites_near")
cmd.orient("inhibitor")
cmd.zoom("inhibitor", 4)
cmd.bg_color("white")
cmd.set("ray_opaque_background", 1)
cmd.deselect()
cmd.png(out, width=1200, height=900, dpi=150, ray=1)
