-- Mirrors the whole network across the line x = A (or y = A).
--   vantrel-ipl run mirror.lua paths.ipl -o out.ipl -- x 0
-- A mirror turns left into right: each node's left and right lanes swap, so
-- that traffic keeps to the side it drove on.
local axis, at = arg[1], tonumber(arg[2] or 0)
if (axis ~= "x" and axis ~= "y") or not at then error("usage: mirror.lua -- x|y A") end
for g = 1, #network.objects do
  local nodes = network.objects[g].nodes
  for n = 0, #nodes - 1 do
    local node = nodes[n]
    node[axis] = 2 * at - node[axis]
    node.left_lanes, node.right_lanes = node.right_lanes, node.left_lanes
  end
end
