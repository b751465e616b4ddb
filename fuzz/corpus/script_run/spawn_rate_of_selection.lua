-- Sets the spawn rate of the selected nodes (0 to 1).
--   in the editor: select nodes, then run with the rate
--   vantrel-ipl run spawn_rate_of_selection.lua paths.ipl -o out.ipl -- 0.5 12 40
-- On the command line nothing is selected: the objects named after the
-- rate are selected first, every node of each.
local rate = tonumber(arg[1])
if not rate then error("usage: spawn_rate_of_selection.lua -- RATE [OBJECT...]") end
if #arg > 1 then
  local nodes = {}
  for i = 2, #arg do
    local object = network.objects[math.tointeger(tonumber(arg[i])) or 0]
    if not object then error("there is no object " .. arg[i]) end
    for n = 0, #object.nodes - 1 do nodes[#nodes + 1] = object.nodes[n] end
  end
  selection.nodes = nodes
end
local selected = selection.nodes
if #selected == 0 then fail("nothing is selected") end
for _, node in ipairs(selected) do node.spawn_rate = rate end
print(#selected .. " nodes now spawn at " .. rate)
