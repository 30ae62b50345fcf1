def words
  x = "end"
  y = 'do'
  z = /end|do/
  w = %r{class }
  puts "if" # end here
  result = begin
    compute
  end
  n = while false
  end
  v = 1 if x
  u = x unless y
end
